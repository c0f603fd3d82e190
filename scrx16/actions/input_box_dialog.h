#pragma once
// INPUTBOXn (n = 1, 2): MESSAGEi labels edit i, which starts with EF_i; OK stores the edits'
// texts in EF_i.

#include "scrx16/actions/builtin_dialog.h"

namespace scrx16 {

class InputBoxDialog : public BuiltinDialog {
 public:
  InputBoxDialog(Interpreter& run, int count);

 protected:
  void loadValues() override;
  void onOK() override;

 private:
  int count_;
};

}  // namespace scrx16
