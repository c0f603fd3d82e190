#pragma once
// RADIOBn (n = 2 ... 6): MESSAGEi labels button i; RADIOBUTTON chooses the one selected when
// the dialog opens (by its first character, a digit 1 ... 9, the last at most; the first button
// for anything else), and OK stores the number of the one selected.

#include "scrx16/actions/builtin_dialog.h"

namespace scrx16 {

class RadioButtonDialog : public BuiltinDialog {
 public:
  RadioButtonDialog(Interpreter& run, int count);

 protected:
  void loadValues() override;
  void onOK() override;

 private:
  int count_;
};

}  // namespace scrx16
