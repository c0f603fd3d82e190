/*
 * Translates the two status bytes of a HART reply into panel texts, with the top bit of the first
 * byte choosing between the communication error table and the device status table.
 */
#include "kvtx/link/hart_status.h"

namespace kvtx {

namespace {

struct BitText {
  std::uint8_t bit;
  int control;
  std::string_view text;
};

constexpr BitText kCommunicationErrors[] = {
    {0x40, kStatusParity, "Parzystość"},
    {0x20, kStatusOverrun, "Przepełnienie"},
    {0x10, kStatusFraming, "Ramka"},
    {0x08, kStatusChecksum, "Suma kontrolna"},
};

constexpr BitText kDeviceStatus[] = {
    {0x80, kStatusMalfunction, "Błąd działania"},
    {0x40, kStatusConfigChanged, "Konfig. zm."},
    {0x20, kStatusColdStart, "Wł. zasilanie"},
    {0x08, kStatusOutputFixed, "Prąd ustawiony"},
    {0x04, kStatusBreak, "Przerwa"},
    {0x01, kStatusOutOfRange, "PV poza zakres"},
};

}  // namespace

void showHartStatus(std::uint8_t status1, std::uint8_t status2, StatusPanelTarget& panel) {
  // A 0xFF in either byte leaves the panel as it was.
  if (status1 == 0xFF || status2 == 0xFF) return;
  if ((status1 & 0x80) != 0) {
    // Communication errors seen by the field device: only the set bits are written.
    for (const auto& entry : kCommunicationErrors)
      if ((status1 & entry.bit) != 0) panel.setStatusText(entry.control, entry.text);
    // The second byte is ignored here, and controls without a set bit keep their earlier text.
    return;
  }
  // With 0x80 clear, bit 0x40 has another meaning: 0x40 shows "Kom nie implem", 0xC0 shows
  // "Parzystość".
  panel.setStatusText(kStatusParity, (status1 & 0x40) != 0 ? "Kom nie implem" : "");
  panel.setStatusText(kStatusOverrun, "");
  panel.setStatusText(kStatusFraming, "");
  panel.setStatusText(kStatusChecksum, "");
  for (const auto& entry : kDeviceStatus)
    panel.setStatusText(entry.control, (status2 & entry.bit) != 0 ? entry.text : "");
}

}  // namespace kvtx
