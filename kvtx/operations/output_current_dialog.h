#pragma once
// Dialog 109, "Prąd wyjściowy": reads the transmitter's present output once, then drives it to
// a fixed value ("Ustaw", within the family's limits, the arrows stepping it by 0.1) or releases
// it ("Zeruj"), for loop checks. A value set stays after the dialog closes, until released.

#include "kvtx/link/reply_rules.h"
#include "kvtx/operations/transmitter_dialog.h"

namespace kvtx {

class OutputCurrentDialog final : public TransmitterDialog {
 public:
  explicit OutputCurrentDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void onVScroll(int code, int position, w16::Control* scrollBar) override;

 private:
  std::vector<ExchangeRequest> requests();
  // "Ustaw": the typed value within the family's limits goes out; any other is reset to 0.
  void set();
  void showValue();

  float value_ = 0.0f;  // edit 101
  AttemptCounter readAttempts_{3};
  ExchangeEngine& output_;
};

}  // namespace kvtx
