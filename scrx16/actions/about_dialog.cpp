/*
 * Prepares the About box on top of BuiltinDialog, keeping the template's caption.
 */
#include "scrx16/actions/about_dialog.h"

#include "resources/scrx16/dialogs.h"
#include "setupsupport/language.h"

namespace scrx16 {

namespace ids = resources::control_id;

AboutDialog::AboutDialog(Interpreter& run, w16::Window* owner)
    : BuiltinDialog(run, resources::dialog_id::kAbout, owner) {
  keepCaption();
  useLanguageText(ids::kOk, setupsupport::language_text::kOk);
}

void AboutDialog::loadValues() {
  const std::string message = run_.GetVariable("MESSAGE3");
  // An empty MESSAGE3 leaves the template's text standing, which showVariable would overwrite with
  // nothing.
  if (!message.empty()) setItemText(ids::kFirstMessage + 2, message);
}

}  // namespace scrx16
