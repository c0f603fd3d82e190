#pragma once
// The built-in dialogs by their template names (WELCOME, ASKPATH, OKBOX, CHECKBOX2 ... 6,
// RADIOB2 ... 6, INPUTBOX1 and 2, PUSHB2 ... 5, DEINSTALL), ready to run modally.

#include <memory>
#include <string_view>

#include "scrx16/actions/builtin_dialog.h"

namespace scrx16 {

// The dialog of an upper-case name, or null when no template has that name.
std::unique_ptr<BuiltinDialog> MakeBuiltinDialog(Interpreter& run, std::string_view name);

}  // namespace scrx16
