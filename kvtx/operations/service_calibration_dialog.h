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
  static constexpr int kTemplateId = 134;
  static constexpr int kInput = 102;
  static constexpr int kValueA = 103;
  static constexpr int kValueB = 104;
  static constexpr int kTemperature = 105;
  static constexpr int kLine = 131;
  static constexpr int kInputLow = 132;
  static constexpr int kInputHigh = 133;
  static constexpr int kSetPointA = 134;
  static constexpr int kReadInput = 143;
  static constexpr int kCalibrateTemperature = 144;
  static constexpr int kReadTemperature = 145;
  static constexpr int kSetPointB = 160;
  static constexpr int kCalibratePointA = 173;
  static constexpr int kCalibratePointB = 174;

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
