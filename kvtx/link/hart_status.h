#pragma once
// The two HART status bytes as texts in the status panel (controls 149-158). The panel itself
// belongs to the main window; the link writes into it through this small target, the one of its
// LinkContext.

#include <cstdint>
#include <string_view>

namespace kvtx {

class StatusPanelTarget {
 public:
  virtual ~StatusPanelTarget() = default;
  virtual void setStatusText(int controlId, std::string_view text) = 0;
};

// Controls of the panel.
inline constexpr int kStatusParity = 149;
inline constexpr int kStatusOverrun = 150;
inline constexpr int kStatusFraming = 151;
inline constexpr int kStatusChecksum = 152;
inline constexpr int kStatusMalfunction = 153;
inline constexpr int kStatusConfigChanged = 154;
inline constexpr int kStatusColdStart = 155;
inline constexpr int kStatusOutputFixed = 156;
inline constexpr int kStatusBreak = 157;
inline constexpr int kStatusOutOfRange = 158;

void showHartStatus(std::uint8_t status1, std::uint8_t status2, StatusPanelTarget& panel);

}  // namespace kvtx
