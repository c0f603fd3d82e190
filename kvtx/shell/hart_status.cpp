/*
 * Turns a reply's two status bytes into control texts through two tables that tie one bit to a
 * control and a text. Bit 7 of the first byte selects the table to walk. Nothing is remembered
 * between calls.
 */
#include "kvtx/shell/hart_status.h"

#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"

namespace kvtx {

namespace {

namespace id = resources::status_panel_id;
namespace text = resources::status_text;

struct BitText {
  std::uint8_t bit;
  int control;
  std::string_view text;
};

constexpr BitText kCommunicationErrors[] = {
    {0x40, id::kParity, text::kParity},
    {0x20, id::kOverrun, text::kOverrun},
    {0x10, id::kFraming, text::kFraming},
    {0x08, id::kChecksum, text::kChecksum},
};

constexpr BitText kDeviceStatus[] = {
    {0x80, id::kMalfunction, text::kMalfunction},
    {0x40, id::kConfigChanged, text::kConfigChanged},
    {0x20, id::kColdStart, text::kColdStart},
    {0x08, id::kOutputFixed, text::kOutputFixed},
    {0x04, id::kBreak, text::kBreak},
    {0x01, id::kOutOfRange, text::kOutOfRange},
};

}  // namespace

void showHartStatus(std::uint8_t status1, std::uint8_t status2,
                    const std::function<void(int control, std::string_view text)>& setText) {
  // Without this test a status1 of 0xFF, which has bit 7 set, would be written as all four
  // communication errors.
  if (status1 == 0xFF || status2 == 0xFF) return;
  if ((status1 & 0x80) != 0) {
    // Communication errors seen by the field device: only the set bits are written.
    for (const auto& entry : kCommunicationErrors)
      if ((status1 & entry.bit) != 0) setText(entry.control, entry.text);
    return;
  }
  // The first error control doubles as the place for the response code; emptying the other three
  // removes errors left by an earlier call.
  setText(id::kParity, (status1 & 0x40) != 0 ? text::kNotImplemented : "");
  setText(id::kOverrun, "");
  setText(id::kFraming, "");
  setText(id::kChecksum, "");
  // A status2 of 0x28 fills the cold-start and fixed-output controls and empties the other four.
  for (const auto& entry : kDeviceStatus)
    setText(entry.control, (status2 & entry.bit) != 0 ? entry.text : "");
}

}  // namespace kvtx
