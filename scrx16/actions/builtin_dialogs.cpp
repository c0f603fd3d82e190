/*
 * Turns a script's dialog name into a configured dialog object. Simple dialogs are plain
 * BuiltinDialog objects set up by a helper here, while those with values to read or store have
 * classes of their own. The caller owns the result and runs it.
 */
#include "scrx16/actions/builtin_dialogs.h"

#include <string>

#include "resources/scrx16/dialogs.h"
#include "scrx16/actions/ask_path_dialog.h"
#include "scrx16/actions/check_box_dialog.h"
#include "scrx16/actions/input_box_dialog.h"
#include "scrx16/actions/radio_button_dialog.h"
#include "scrx16/actions/welcome_dialog.h"
#include "setupsupport/language.h"

namespace scrx16 {
namespace {

namespace ids = resources::control_id;
namespace text = setupsupport::language_text;

// The count at the end of a numbered name ("CHECKBOX4" -> 4) within [low, high], else 0.
int numberAfter(std::string_view name, std::string_view stem, int low, int high) {
  // The length test admits exactly one character after the stem, so "CHECKBOX10" gives 0, and it
  // also makes back() valid. A character that is no digit falls outside the range: "CHECKBOXA"
  // computes 17 and gives 0 as well.
  if (name.size() != stem.size() + 1 || !name.starts_with(stem)) return 0;
  const int count = name.back() - '0';
  return count >= low && count <= high ? count : 0;
}

std::string numbered(const char* name, int i) { return name + std::to_string(i); }

std::unique_ptr<BuiltinDialog> okBox(Interpreter& run) {
  auto dialog = std::make_unique<BuiltinDialog>(run, resources::dialog_id::kOkBox);
  dialog->showVariable("MESSAGE1", ids::kFirstMessage);
  dialog->showVariable("MESSAGE2", ids::kFirstMessage + 1);
  dialog->useLanguageText(ids::kOk, text::kOk);
  return dialog;
}

// Relies on consecutive ids: the templates for 2 to 5 buttons follow one another, as do the
// buttons and the messages. A count of 4 opens kPushButton2 + 2 and fills the controls at offsets
// 0 to 3 from the first ids.
std::unique_ptr<BuiltinDialog> pushButtons(Interpreter& run, int count) {
  auto dialog =
      std::make_unique<BuiltinDialog>(run, resources::dialog_id::kPushButton2 + count - 2);
  for (int i = 1; i <= count; ++i) {
    dialog->showVariable(numbered("PUSHB_", i), ids::kFirstPushButton + i - 1);
    dialog->showVariable(numbered("MESSAGE", i), ids::kFirstMessage + i - 1);
    // Ending with the button's own id is how the caller learns which one was pressed.
    dialog->endWith(ids::kFirstPushButton + i - 1);
  }
  dialog->useLanguageText(ids::kCancel, text::kCancel);
  return dialog;
}

// Install reuses the first push button's id, so its result equals that of the first button in a
// PUSHB dialog. Both choices need endWith; Cancel is left to w16::Dialog.
std::unique_ptr<BuiltinDialog> deinstall(Interpreter& run) {
  auto dialog = std::make_unique<BuiltinDialog>(run, resources::dialog_id::kDeinstall);
  for (int i = 1; i <= 3; ++i)
    dialog->showVariable(numbered("MESSAGE", i), ids::kFirstMessage + i - 1);
  dialog->useLanguageText(ids::kFirstPushButton, text::kInstall);
  dialog->useLanguageText(ids::kDeinstallButton, text::kDeinstall);
  dialog->useLanguageText(ids::kCancel, text::kCancel);
  dialog->endWith(ids::kFirstPushButton);
  dialog->endWith(ids::kDeinstallButton);
  return dialog;
}

}  // namespace

std::unique_ptr<BuiltinDialog> MakeBuiltinDialog(Interpreter& run, std::string_view name) {
  if (name == "WELCOME") return std::make_unique<WelcomeDialog>(run);
  if (name == "ASKPATH") return std::make_unique<AskPathDialog>(run);
  if (name == "OKBOX") return okBox(run);
  if (name == "DEINSTALL") return deinstall(run);
  // Zero means no match and falls through to the next stem. The ranges mirror the templates that
  // exist, so widening one needs further templates with consecutive ids.
  if (const int n = numberAfter(name, "CHECKBOX", 2, 6))
    return std::make_unique<CheckBoxDialog>(run, n);
  if (const int n = numberAfter(name, "RADIOB", 2, 6))
    return std::make_unique<RadioButtonDialog>(run, n);
  if (const int n = numberAfter(name, "INPUTBOX", 1, 2))
    return std::make_unique<InputBoxDialog>(run, n);
  if (const int n = numberAfter(name, "PUSHB", 2, 5)) return pushButtons(run, n);
  return nullptr;
}

}  // namespace scrx16
