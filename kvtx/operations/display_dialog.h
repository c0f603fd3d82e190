#pragma once
// Dialog 104, "Wyświetlanie": polls the transmitter until Stop or close — sensor, identity,
// then the cycle PV, output, internal temperature — and shows the values with their units.

#include <cstdint>

#include "kvtx/link/reply_rules.h"
#include "kvtx/operations/live_values.h"
#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class DisplayDialog final : public TransmitterDialog {
 public:
  explicit DisplayDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

  // Hears every value read (null: nobody).
  void setLiveValueObserver(LiveValueObserver* observer) { observer_ = observer; }

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;

 private:
  std::vector<ExchangeRequest> requests();
  void start();
  Outcome sensor(const Reply& reply);
  Outcome identification(const Reply& reply);
  Outcome primaryValue(const Reply& reply);
  Outcome output(const Reply& reply);
  Outcome afterOutput();
  Outcome temperature(const Reply& reply);
  // A value step that got nothing: the fields blank after three in a row.
  void countMiss(const Reply& reply);
  void tell(LiveQuantity quantity, double value, std::string_view unitSuffix);

  MissCounter misses_;
  std::int32_t sensorCode_;  // the code of the last sensor read: it decides the temperature step
  ExchangeEngine& polling_;
  LiveValueObserver* observer_ = nullptr;
};

}  // namespace kvtx
