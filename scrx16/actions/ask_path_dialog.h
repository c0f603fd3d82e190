#pragma once
// ASKPATH: MESSAGE1 and the installation path (INSTALLPATH, at most 128 characters). Continue
// accepts a path that starts with a drive letter, ":" and "\" and stores INSTALLPATH and
// INSTALLDRIVE; anything else gets "Invalid path name entered". Browse opens the directory
// browser, Back ends with 9, Exit with 2.

#include "scrx16/actions/builtin_dialog.h"

namespace scrx16 {

class AskPathDialog : public BuiltinDialog {
 public:
  explicit AskPathDialog(Interpreter& run);

 protected:
  void loadValues() override;
  void onCommand(int id, int notify) override;
  void onOK() override;

 private:
  void browse();
};

}  // namespace scrx16
