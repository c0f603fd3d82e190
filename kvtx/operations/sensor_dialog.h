#pragma once
// Dialog 118, "Czujnik": reads the sensor information (HART command 14, also on an RS485 line)
// — the sensor serial number, the sensor's lower and upper limits and its minimum span — and
// opens dialog 119 to write a new sensor serial number.

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class SensorDialog final : public TransmitterDialog {
 public:
  explicit SensorDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;

 private:
  std::vector<ExchangeRequest> requests();
  Outcome sensorInformation(const Reply& reply);
  void showSerialNumber();
  void changeSerialNumber();

  ExchangeEngine& reading_;
};

}  // namespace kvtx
