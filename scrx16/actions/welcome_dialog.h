#pragma once
// WELCOME: two messages, Continue (1), Exit (2) and About (10), which opens the About box.

#include "scrx16/actions/builtin_dialog.h"

namespace scrx16 {

class WelcomeDialog : public BuiltinDialog {
 public:
  explicit WelcomeDialog(Interpreter& run);

 protected:
  void onCommand(int id, int notify) override;
};

}  // namespace scrx16
