#pragma once
// Dialog 134, "Kalibracja": the service calibration. Every calibration action is a button of
// its own, in any order and as often as wanted: the two input points, the output at its two
// reference points and the measured values stored, the compensation temperature read and
// calibrated, the primary value read. "Zamknij" leaves the fixed output, trying three times.

#include <cstdint>

#include "kvtx/operations/calibration_dialog.h"

namespace kvtx {

class ServiceCalibrationDialog final : public CalibrationDialog {
 public:
  explicit ServiceCalibrationDialog(w16::Window* owner = nullptr,
                                    LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void onOK() override;

 private:
  std::vector<ExchangeRequest> requests();
  // "Ustaw 5,6" and "Ustaw 18,4": the output point goes out from the button handler.
  void setOutputPoint(bool pointB);
  // The reply to a measured value: which of the two confirmations, by the saved-point toggle.
  Outcome measuredValueStored(std::string_view pointText);
  Outcome closeFinally();

  float valueA_ = 0.0f;       // edit 103
  float valueB_ = 0.0f;       // edit 104
  float temperature_ = 0.0f;  // edit 105
  bool savedPoint_ = false;   // one point stored: the next stored one completes the output
  int closeAttempts_ = 0;
  ExchangeEngine& sequence_;
};

}  // namespace kvtx
