#pragma once
// Dialog 107, "Port szeregowy": the serial port, COM1 ... COM12, chosen in a combo box. OK
// takes the selection (-1 when none) as the port index of the link settings.

#include "w16/ui/dialog.h"

namespace kvtx {

class PortSelectionDialog final : public w16::Dialog {
 public:
  explicit PortSelectionDialog(w16::Window* owner = nullptr);

 protected:
  bool onInitDialog() override;
  void onPaint() override;
  void onOK() override;
};

// Runs the dialog on the port index of KVTX.INI; on OK the index is written back. True on OK.
bool choosePort(w16::Window& owner);

}  // namespace kvtx
