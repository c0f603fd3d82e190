/*
 * Carries the shared behaviour of the built-in dialogs. The setup calls merely record what to
 * show, and onInitDialog applies the records once the controls exist, so they have to be made
 * before the dialog runs.
 */
#include "scrx16/actions/builtin_dialog.h"

#include <algorithm>

#include "scrx16/actions/dialog_placement.h"
#include "w16/ui/ui.h"

namespace scrx16 {

BuiltinDialog::BuiltinDialog(Interpreter& run, int templateId, w16::Window* owner)
    : w16::Dialog(templateId, owner ? owner : w16::ui::mainWindow()), run_(run) {}

void BuiltinDialog::showVariable(std::string variable, int control) {
  shown_.push_back({std::move(variable), control});
}

void BuiltinDialog::useLanguageText(int control, int base) { captions_.push_back({control, base}); }

void BuiltinDialog::endWith(int button) { endButtons_.push_back(button); }

bool BuiltinDialog::onInitDialog() {
  run_.state<DialogPlacement>().place(*this);
  if (!keepCaption_) setText(run_.GetVariable("CAPTION"));
  // Later steps win for the same control: language texts first, then variables, then whatever
  // loadValues sets.
  for (const LanguageCaption& caption : captions_)
    setItemText(caption.control, run_.host.languageText(caption.base));
  for (const Shown& shown : shown_) setItemText(shown.control, run_.GetVariable(shown.variable));
  loadValues();
  return true;
}

void BuiltinDialog::onCommand(int id, int notify) {
  // Ids not registered with endWith go on to w16::Dialog, which handles the standard buttons.
  if (std::find(endButtons_.begin(), endButtons_.end(), id) != endButtons_.end()) {
    endDialog(id);
    return;
  }
  w16::Dialog::onCommand(id, notify);
}

}  // namespace scrx16
