/*
 * Ties one dialog template per button count to script variables: the constructor binds the labels,
 * loadValues turns RADIOBUTTON into the checked button, and onOK writes the choice back counted
 * from 1.
 */
#include "scrx16/actions/radio_button_dialog.h"

#include <algorithm>

#include "resources/scrx16/dialogs.h"
#include "setupsupport/language.h"

namespace scrx16 {

namespace ids = resources::control_id;

// Needs the template ids to run consecutively from the two-button one: a count of 4 opens
// kRadioButton2 + 2.
RadioButtonDialog::RadioButtonDialog(Interpreter& run, int count)
    : BuiltinDialog(run, resources::dialog_id::kRadioButton2 + count - 2), count_(count) {
  for (int i = 1; i <= count; ++i)
    showVariable("MESSAGE" + std::to_string(i), ids::kFirstRadioButton + i - 1);
  useLanguageText(ids::kOk, setupsupport::language_text::kOk);
  useLanguageText(ids::kCancel, setupsupport::language_text::kCancel);
}

void RadioButtonDialog::loadValues() {
  const int first = ids::kFirstRadioButton;
  const int last = first + count_ - 1;
  const std::string value = run_.GetVariable("RADIOBUTTON");
  // A digit from 1 chooses its button; 0, a letter or nothing the first.
  const bool digit = !value.empty() && value[0] > '0' && value[0] <= '9';
  // With three buttons "7" gives first + 6, which std::min then brings back to last.
  const int chosen = digit ? first + (value[0] - '1') : first;
  checkRadioButton(first, last, std::min(chosen, last));
}

void RadioButtonDialog::onOK() {
  for (int i = 0; i < count_; ++i) {
    if (isDlgButtonChecked(ids::kFirstRadioButton + i) == 0) continue;
    run_.SetNumber("RADIOBUTTON", i + 1);
    break;
  }
  endDialog(ids::kOk);
}

}  // namespace scrx16
