#pragma once
// Dialog 113, "Inicjalizacja": reads the whole configuration of the transmitter once —
// identity, sensor block, range (HART), threshold, filter — and shows it line by line. The
// values go into TransmitterConfig and TransmitterModel.

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class InitializationDialog final : public TransmitterDialog {
 public:
  static constexpr int kTemplateId = 113;
  // Controls.
  static constexpr int kSensor = 131;
  static constexpr int kModel = 132;
  static constexpr int kSerial = 133;
  static constexpr int kRangeMin = 134;
  static constexpr int kRangeMax = 135;
  static constexpr int kThreshold = 136;
  static constexpr int kHysteresis = 137;
  static constexpr int kFilter = 138;
  static constexpr int kOutput = 139;
  static constexpr int kBreak = 140;
  static constexpr int kAddress = 101;
  static constexpr int kStatusLine = 143;
  static constexpr int kErrorLine = 144;

  explicit InitializationDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;

 private:
  std::vector<ExchangeRequest> requests();
  Outcome identification(const Reply& reply);
  Outcome sensorBlock(const Reply& reply);
  Outcome range(const Reply& reply);
  Outcome threshold(const Reply& reply);
  Outcome filter(const Reply& reply);

  ExchangeEngine& readout_ = addExchange(requests());
};

}  // namespace kvtx
