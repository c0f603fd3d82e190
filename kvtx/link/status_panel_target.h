#pragma once
// Where the link shows the two status bytes of a HART reply: the main window's status panel.
// The link hands over the bytes; the panel owns the texts (kvtx/shell/hart_status.h).

#include <cstdint>

namespace kvtx {

class StatusPanelTarget {
 public:
  virtual ~StatusPanelTarget() = default;
  virtual void showStatusBytes(std::uint8_t status1, std::uint8_t status2) = 0;
};

}  // namespace kvtx
