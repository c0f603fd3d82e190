/*
 * Shows a group of check boxes and carries their state between the BUTTON variables and the
 * controls: loadValues reads it in at opening, onOK writes it back.
 */
#include "scrx16/actions/check_box_dialog.h"

#include "resources/scrx16/dialogs.h"
#include "setupsupport/language.h"

namespace scrx16 {

namespace ids = resources::control_id;

namespace {
std::string numbered(const char* name, int i) { return name + std::to_string(i); }
}  // namespace

// Templates and boxes are numbered consecutively, so a count of 5 opens kCheckBox2 + 3.
CheckBoxDialog::CheckBoxDialog(Interpreter& run, int count)
    : BuiltinDialog(run, resources::dialog_id::kCheckBox2 + count - 2), count_(count) {
  for (int i = 1; i <= count; ++i)
    showVariable(numbered("MESSAGE", i), ids::kFirstCheckBox + i - 1);
  useLanguageText(ids::kOk, setupsupport::language_text::kOk);
  useLanguageText(ids::kCancel, setupsupport::language_text::kCancel);
}

void CheckBoxDialog::loadValues() {
  for (int i = 1; i <= count_; ++i) {
    const std::string value = run_.GetVariable(numbered("BUTTON", i));
    // The first character alone decides: "1" and "10" tick the box, "0" and an empty value clear
    // it.
    checkDlgButton(ids::kFirstCheckBox + i - 1, !value.empty() && value[0] == '1' ? 1 : 0);
  }
}

void CheckBoxDialog::onOK() {
  for (int i = 1; i <= count_; ++i) {
    const int ticked = isDlgButtonChecked(ids::kFirstCheckBox + i - 1) != 0 ? 1 : 0;
    // A failed store ends the loop, leaving the remaining variables as they were; the dialog
    // closes all the same.
    if (run_.SetNumber(numbered("BUTTON", i), ticked) != kOk) break;
  }
  endDialog(ids::kOk);
}

}  // namespace scrx16
