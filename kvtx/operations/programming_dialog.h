#pragma once
// Dialog 105, "Programowanie": edits sensor, range, filter, threshold, break signalling, sensor
// count, output kind and polling address within the limits of the sensor type, and writes them
// block by block with verification and repetition. In HART mode it first recognises the
// transmitter (timer 2) and enables only what the model supports; "Wyślij" works only then.

#include <cstdint>
#include <optional>

#include "kvtx/link/reply_rules.h"
#include "kvtx/operations/programming_blocks.h"
#include "kvtx/operations/transmitter_dialog.h"
#include "kvtx/shell/transmitter_recognition.h"

namespace kvtx {

class ProgrammingDialog final : public TransmitterDialog {
 public:
  static constexpr int kTemplateId = 105;
  // Sensor radios.
  static constexpr int kPt100 = 166;
  static constexpr int kNi100 = 167;
  static constexpr int kResistance = 168;
  static constexpr int kThermocoupleK = 169;
  static constexpr int kThermocoupleJ = 170;
  static constexpr int kThermocoupleS = 115;
  static constexpr int kThermocoupleB = 116;
  static constexpr int kThermocoupleN = 171;
  static constexpr int kThermocoupleT = 128;
  static constexpr int kVoltage = 117;
  static constexpr int kTableResistance = 120;  // "R"
  static constexpr int kTableVoltage = 129;     // "U"
  static constexpr int kTableButton = 160;
  // Range, filter, threshold.
  static constexpr int kRangeMin = 102;
  static constexpr int kRangeMax = 103;
  static constexpr int kRangeMinUnit = 133;
  static constexpr int kRangeMaxUnit = 134;
  static constexpr int kRangeMinBar = 124;
  static constexpr int kRangeMaxBar = 125;
  static constexpr int kFilterTime = 106;
  static constexpr int kFilterBar = 123;
  static constexpr int kOrder0 = 137;
  static constexpr int kOrder1 = 138;
  static constexpr int kOrder2 = 139;
  static constexpr int kThreshold = 104;
  static constexpr int kHysteresis = 105;
  static constexpr int kThresholdUnit = 135;
  static constexpr int kHysteresisUnit = 136;
  static constexpr int kThresholdBar = 126;
  static constexpr int kHysteresisBar = 127;
  static constexpr int kThresholdOn = 119;
  static constexpr int kBelow = 121;  // "min"
  static constexpr int kAbove = 122;  // "max"
  // Break signalling, address, sensor count, the rest.
  static constexpr int kBreakOnMaximum = 140;
  static constexpr int kBreakOnMinimum = 141;
  static constexpr int kWriteAddress = 147;
  static constexpr int kAddress = 101;
  static constexpr int kCountActive = 172;
  static constexpr int kCount1 = 161;
  static constexpr int kCount4 = 164;
  static constexpr int kOutputButton = 144;
  static constexpr int kModel = 131;
  static constexpr int kStatusLine = 142;
  static constexpr int kErrorLine = 143;
  static constexpr int kSend = 132;

  explicit ProgrammingDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());
  ~ProgrammingDialog() override;

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void onVScroll(int code, int position, w16::Control* scrollBar) override;
  void onTimer(int id) override;
  void onDestroy() override;

 private:
  std::vector<ExchangeRequest> requests();
  ExchangeRequest block(ProgrammingBlock which);

  // The controls.
  void showValues();
  void showUnits();
  void selectSensorRadio();
  void showThresholdControls(bool disableWhenOff);
  void applyModel();
  void chooseSensor(int radio);
  void takeEdit(int id);
  void scroll(int barId, int code);

  // The write sequence.
  void send();
  std::optional<ProgrammingValues> valuesToSend();
  RepeatBudget& budget(ProgrammingBlock which);
  Outcome verified(ProgrammingBlock which);
  Outcome failed(ProgrammingBlock which);
  Outcome after(ProgrammingBlock which);
  Outcome end();
  Outcome finish();

  // The fields the controls show.
  std::int32_t sensorType_;
  float rangeMin_;
  float rangeMax_;
  float threshold_;
  float hysteresis_;
  std::int32_t filterTime_;
  std::int16_t filterOrder_;  // as read; a radio chosen replaces it

  ProgrammingValues values_;  // of the write in progress
  bool writesAddress_ = false;
  bool addressFailed_ = false;
  RepeatBudget rangeBudget_{4};
  RepeatBudget sensorBudget_{3};
  RepeatBudget filterBudget_{3};
  RepeatBudget thresholdBudget_{3};
  TransmitterRecognition recognition_;
  ExchangeEngine& writing_;
};

}  // namespace kvtx
