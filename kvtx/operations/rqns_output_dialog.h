#pragma once
// Dialog 133, "RQNS_wyjście": the output kind of an RQNS transmitter (0...20mA, 4...20mA,
// 0...5mA, 0...10V), preset with the configuration's; OK stores the one chosen, which the next
// programming write sends in the sensor byte.

#include "w16/ui/dialog.h"

namespace kvtx {

class RqnsOutputDialog final : public w16::Dialog {
 public:
  static constexpr int kTemplateId = 133;
  static constexpr int kFirstKind = 110;  // 110 ... 113 in code order
  static constexpr int kLastKind = 113;

  explicit RqnsOutputDialog(w16::Window* owner = nullptr) : w16::Dialog(kTemplateId, owner) {}

 protected:
  bool onInitDialog() override;
  void onOK() override;
};

}  // namespace kvtx
