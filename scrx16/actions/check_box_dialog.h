#pragma once
// CHECKBOXn (n = 2 ... 6): MESSAGEi labels box i, ticked when BUTTONi starts with "1"; OK
// stores BUTTONi = 1 or 0 for every box, Cancel leaves them.

#include "scrx16/actions/builtin_dialog.h"

namespace scrx16 {

class CheckBoxDialog : public BuiltinDialog {
 public:
  CheckBoxDialog(Interpreter& run, int count);

 protected:
  void loadValues() override;
  void onOK() override;

 private:
  int count_;
};

}  // namespace scrx16
