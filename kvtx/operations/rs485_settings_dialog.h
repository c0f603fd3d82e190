#pragma once
// Dialog 128, "RS485": the speed and parity of the PC side of the RS485 line, preset from the
// link settings. "Programuj KVTX" writes the chosen pair into the transmitter's register 126
// (function 116) at the present line settings and shows " OK" or "FAIL "; "Ustaw" returns the
// pair for the link.

#include <cstdint>
#include <optional>

#include "kvtx/operations/transmitter_dialog.h"
#include "kvtx/shell/command_table.h"

namespace kvtx {

class Rs485SettingsDialog final : public TransmitterDialog {
 public:
  explicit Rs485SettingsDialog(w16::Window* owner = nullptr, LinkContext& link = programLink());

  // The choice after "Ustaw".
  Rs485LineChoice choice() const { return choice_; }

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void onOK() override;

 private:
  std::vector<ExchangeRequest> requests();
  Rs485LineChoice chosen() const;

  Rs485LineChoice choice_;
  ExchangeEngine& programming_;
};

}  // namespace kvtx
