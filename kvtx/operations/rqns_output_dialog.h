#pragma once
// Dialog 133, "RQNS_wyjście": the output kind of an RQNS transmitter (0...20mA, 4...20mA,
// 0...5mA, 0...10V), preset with the configuration's; OK stores the one chosen, which the next
// programming write sends in the sensor byte.

#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/dialog.h"

namespace kvtx {

class RqnsOutputDialog final : public w16::Dialog {
 public:
  explicit RqnsOutputDialog(w16::Window* owner = nullptr)
      : w16::Dialog(resources::dialog_id::kRqnsOutput, owner) {}

 protected:
  bool onInitDialog() override;
  void onOK() override;
};

}  // namespace kvtx
