/*
 * Shows one or two labelled edits filled from script variables and writes them back on OK. The
 * constructor ties variables to controls, loadValues limits the edits, and onOK stores their
 * texts. Variable names count from 1 and control ids from the first edit's id, hence the `i - 1`.
 */
#include "scrx16/actions/input_box_dialog.h"

#include "resources/scrx16/dialogs.h"
#include "setupsupport/language.h"

namespace scrx16 {

namespace ids = resources::control_id;

namespace {
constexpr std::size_t kEditLimit = 254;
std::string field(int i) { return "EF_" + std::to_string(i); }
}  // namespace

// The dialog ids have to be consecutive: a count of 2 picks the one after kInputBox1.
InputBoxDialog::InputBoxDialog(Interpreter& run, int count)
    : BuiltinDialog(run, resources::dialog_id::kInputBox1 + count - 1), count_(count) {
  for (int i = 1; i <= count; ++i) {
    showVariable("MESSAGE" + std::to_string(i), ids::kFirstMessage + i - 1);
    showVariable(field(i), ids::kFirstInputEdit + i - 1);
  }
  useLanguageText(ids::kOk, setupsupport::language_text::kOk);
  useLanguageText(ids::kCancel, setupsupport::language_text::kCancel);
}

void InputBoxDialog::loadValues() {
  for (int i = 0; i < count_; ++i)
    if (w16::Control* edit = item(ids::kFirstInputEdit + i)) edit->setTextLimit(kEditLimit);
}

void InputBoxDialog::onOK() {
  for (int i = 1; i <= count_; ++i) {
    std::string text = itemText(ids::kFirstInputEdit + i - 1);
    // Cut here as well, so that the stored value keeps the limit however the text got into the
    // edit.
    if (text.size() > kEditLimit) text.resize(kEditLimit);
    if (run_.SetVariable(field(i), text) != kOk) break;
  }
  endDialog(ids::kOk);
}

}  // namespace scrx16
