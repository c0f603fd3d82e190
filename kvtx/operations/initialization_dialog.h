#pragma once
// Dialog 113, "Inicjalizacja": reads the whole configuration of the transmitter once —
// identity, sensor block, range (HART), threshold, filter — and shows it line by line. The
// values go into TransmitterConfig and TransmitterModel.

#include <cstdint>

#include "kvtx/link/exchange_engine.h"
#include "kvtx/operations/dialog_exchange.h"
#include "w16/ui/dialog.h"

namespace kvtx {

class InitializationDialog final : public w16::Dialog {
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

  explicit InitializationDialog(w16::Window* owner = nullptr);

 protected:
  bool onInitDialog() override;
  void onTimer(int id) override;
  void onCommand(int id, int notify) override;
  void onDestroy() override;

 private:
  Outcome identification(const FrameBuffer& reply);
  Outcome sensorBlock(const FrameBuffer& reply);
  Outcome rangeFromCommand15(const FrameBuffer& reply);
  Outcome threshold(const FrameBuffer& reply);
  Outcome filter(const FrameBuffer& reply);
  std::vector<ExchangeRequest> requests();

  DialogExchange exchange_{*this, kStatusLine, kErrorLine};
  ExchangeEngine engine_;
  // The dialog found the port in use and closed at once: it leaves the port alone.
  bool portInUse_ = false;
  // The sequence ended with "Koniec" and closed the port itself.
  bool portClosedAtEnd_ = false;
};

}  // namespace kvtx
