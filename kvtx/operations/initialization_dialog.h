#pragma once
// Dialog 113, "Inicjalizacja": reads the whole configuration of the transmitter once —
// identity, sensor block, range (HART), threshold, filter — and shows it line by line. The
// values go into TransmitterConfig and TransmitterModel.

#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class InitializationDialog final : public TransmitterDialog {
 public:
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
