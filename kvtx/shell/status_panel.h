#pragma once
// StatusPanel: the dialog bar of dialog 122 at the left of the main window, where the HART
// status bytes are shown (controls 149-158, each "." until the first reply).

#include "kvtx/link/status_panel_target.h"
#include "kvtx/shell/hart_status.h"
#include "w16/ui/frame.h"

namespace kvtx {

class StatusPanel final : public StatusPanelTarget {
 public:
  explicit StatusPanel(w16::Frame& frame) : frame_(frame) {}
  void showStatusBytes(std::uint8_t status1, std::uint8_t status2) override {
    w16::Dialog* bar = frame_.dialogBar();
    if (bar == nullptr) return;
    showHartStatus(status1, status2,
                   [bar](int control, std::string_view text) { bar->setItemText(control, text); });
  }

 private:
  w16::Frame& frame_;
};

}  // namespace kvtx
