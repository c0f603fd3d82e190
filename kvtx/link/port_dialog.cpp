#include "kvtx/link/port_dialog.h"

#include "kvtx/link/link_settings.h"

namespace kvtx {

namespace {

constexpr std::string_view kItems[kPortCount] = {"com1 :", "com2 :", "com3 :", "com4 :",  "com5:",  "com6:",
                                                 "com7:",  "com8:",  "com9:",  "com10:", "com11:", "com12:"};

}  // namespace

std::span<const std::string_view> portComboItems() { return kItems; }

int portComboSelection(int portIndex) { return portIndex >= 0 && portIndex < kPortCount ? portIndex : -1; }

std::int16_t portIndexFromSelection(int selection) {
  return static_cast<std::int16_t>(selection >= 0 && selection < kPortCount ? selection : -1);
}

}  // namespace kvtx
