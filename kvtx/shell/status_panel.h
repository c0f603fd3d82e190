#pragma once
// StatusPanel: the dialog bar of dialog 122 at the left of the main window, where the HART
// status bytes are shown (controls 149-158, each "." until the first reply).

#include <string_view>

#include "kvtx/link/hart_status.h"
#include "w16/ui/frame.h"

namespace kvtx {

class StatusPanel final : public StatusPanelTarget {
 public:
  static constexpr int kTemplateId = 122;

  explicit StatusPanel(w16::Frame& frame) : frame_(frame) {}
  void setStatusText(int controlId, std::string_view text) override {
    if (w16::Dialog* bar = frame_.dialogBar()) bar->setItemText(controlId, text);
  }

 private:
  w16::Frame& frame_;
};

}  // namespace kvtx
