#pragma once
// The About box of WELCOME: the interpreter's name and version, and MESSAGE3 when the script
// set it.

#include "scrx16/actions/builtin_dialog.h"

namespace scrx16 {

class AboutDialog : public BuiltinDialog {
 public:
  AboutDialog(Interpreter& run, w16::Window* owner);

 protected:
  void loadValues() override;
};

}  // namespace scrx16
