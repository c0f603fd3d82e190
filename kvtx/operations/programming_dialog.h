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
  explicit ProgrammingDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());
  ~ProgrammingDialog() override;

  // "Wyślij" writes now: RS485, or the transmitter has been recognised (a batch run waits for it).
  bool readyToWrite() const { return rs485() || recognition_.recognised(); }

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
