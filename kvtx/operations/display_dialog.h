#pragma once
// Dialog 104, "Wyświetlanie": polls the transmitter until Stop or close — sensor, identity,
// then the cycle PV, output, internal temperature — and shows the values with their units.

#include <cstdint>
#include <string>

#include "kvtx/link/exchange_engine.h"
#include "kvtx/operations/dialog_exchange.h"
#include "w16/ui/dialog.h"

namespace kvtx {

class DisplayDialog final : public w16::Dialog {
 public:
  static constexpr int kTemplateId = 104;
  static constexpr int kPrimaryValue = 101;
  static constexpr int kOutputValue = 102;
  static constexpr int kTemperature = 103;
  static constexpr int kModel = 105;
  static constexpr int kSensor = 106;
  static constexpr int kAddress = 107;
  static constexpr int kSerial = 109;
  static constexpr int kErrorLine = 131;
  static constexpr int kStatusLine = 132;
  static constexpr int kTemperatureLabel = 133;
  static constexpr int kStartStop = 143;

  explicit DisplayDialog(w16::Window* owner = nullptr);

 protected:
  bool onInitDialog() override;
  void onTimer(int id) override;
  void onCommand(int id, int notify) override;
  void onDestroy() override;

 private:
  std::vector<ExchangeRequest> requests();
  void start();
  Outcome sensor(const FrameBuffer& reply);
  Outcome identification(const FrameBuffer& reply);
  Outcome primaryValue(const FrameBuffer& reply);
  Outcome output(const FrameBuffer& reply);
  Outcome afterOutput();
  Outcome temperature(const FrameBuffer& reply);
  // A read in the value steps that got nothing: the fields blank after three in a row.
  void countMiss();

  DialogExchange exchange_{*this, kStatusLine, kErrorLine};
  ExchangeEngine engine_;
  MissCounter misses_;
  std::int32_t sensorCode_;  // the code of the last sensor read: it decides the temperature step
};

}  // namespace kvtx
