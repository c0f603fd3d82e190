#pragma once
// Dialog 126 (no caption): after a warning, makes the transmitter copy its factory calibration
// back into the working one (HART command 139) — restore, output fixed at 15 mA, restore until
// answered, output released — and closes itself. The frames are HART on either line.

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class FactoryRestoreDialog final : public TransmitterDialog {
 public:
  explicit FactoryRestoreDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;

 private:
  std::vector<ExchangeRequest> requests();

  ExchangeEngine& restore_;
};

}  // namespace kvtx
