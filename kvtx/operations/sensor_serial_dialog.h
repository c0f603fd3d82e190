#pragma once
// Dialog 119, "Numer seryjny czujnika": writes a new sensor serial number (HART command 49, also
// on an RS485 line) through the port of dialog 118, and closes when the transmitter echoes it.

#include <cstdint>
#include <optional>

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class SensorSerialDialog final : public TransmitterDialog {
 public:
  explicit SensorSerialDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  // The framework's OK: the field must hold a number; nothing is written.
  void onOK() override;

 private:
  std::optional<long> entry();
  std::vector<ExchangeRequest> requests();
  void save();

  std::uint32_t writing_ = 0;  // the number on its way
  ExchangeEngine& write_;
};

}  // namespace kvtx
