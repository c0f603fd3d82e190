#pragma once
// Dialog 112, "Ustawienia kalibracji": the stages of the guided calibration. Input, output and
// compensation are switches the dialog marks itself ("all" turns the three round), the trim is
// set or cancelled, and "odwrotnie" takes the input points the other way round. The choice is
// stored in CalibrationChoice when the dialog goes, whichever button closed it.

#include <cstdint>

#include "w16/ui/dialog.h"

namespace kvtx {

class CalibrationSettingsDialog final : public w16::Dialog {
 public:
  explicit CalibrationSettingsDialog(w16::Window* owner = nullptr);
  ~CalibrationSettingsDialog() override { destroy(); }

 protected:
  bool onInitDialog() override;
  void onCommand(int id, int notify) override;
  void onDestroy() override;

 private:
  // A click on one of the three switches: its state turns round and its mark shows it.
  void toggle(int id);
  // The compensation stage needs a thermocouple or millivolt input, or a KVTX-22 / ZB-22.
  static bool compensationPossible();
  bool& stateOf(int id);

  // The switches' own states, and the marks of all the choices as last shown (the controls are
  // gone by the time onDestroy runs).
  bool input_ = false;
  bool output_ = false;
  bool compensation_ = false;
  bool setTrim_ = false;
  bool cancelTrim_ = false;
  bool reverse_ = false;
};

}  // namespace kvtx
