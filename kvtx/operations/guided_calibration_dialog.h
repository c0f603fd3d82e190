#pragma once
// Dialog 111, "Kalibracja wejścia": runs the stages chosen in dialog 112 one after another —
// the two input points, the output at its two reference points with the values the user
// measured, the compensation temperature — then leaves the fixed output and closes itself; or
// only sets or cancels the trim. The user answers each prompt ("Ustaw 100 Ohm", "Wpisz wartość
// prądu", "Wpisz temperature") with "Wyślij".

#include <cstdint>

#include "kvtx/operations/calibration_dialog.h"
#include "kvtx/shell/calibration_choice.h"

namespace kvtx {

class GuidedCalibrationDialog final : public CalibrationDialog {
 public:
  explicit GuidedCalibrationDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void onOK() override;

 private:
  std::vector<ExchangeRequest> requests();
  // Where the sequence goes after the input stage and after the output stage.
  int afterInput() const;
  int afterOutput() const;
  Outcome startConfirmed();
  Outcome outputAtPointA();
  Outcome outputAtPointB();
  Outcome temperatureRead(const Reply& reply);
  // The mode register follows each output point and the measured value of A (RS485); what
  // comes after it is the step the table calls its read step.
  Outcome modeRegisterThen(int readStep);

  CalibrationChoice choice_;     // as dialog 112 left it
  float value_ = 0.0f;           // edit 101
  int readStep_ = 0;             // the step after the mode register (5, 6, 9 or 10)
  std::uint8_t sensorByte_ = 0;  // read before the trim is cancelled, and written back
  ExchangeEngine& sequence_;
};

}  // namespace kvtx
