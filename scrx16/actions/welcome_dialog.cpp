/*
 * Sets up the welcome screen on top of BuiltinDialog, which handles every button but About.
 */
#include "scrx16/actions/welcome_dialog.h"

#include "resources/scrx16/dialogs.h"
#include "scrx16/actions/about_dialog.h"
#include "setupsupport/language.h"

namespace scrx16 {

namespace ids = resources::control_id;
namespace text = setupsupport::language_text;

WelcomeDialog::WelcomeDialog(Interpreter& run)
    : BuiltinDialog(run, resources::dialog_id::kWelcome) {
  showVariable("MESSAGE1", ids::kFirstMessage);
  // Relies on the second message's control id directly following the first.
  showVariable("MESSAGE2", ids::kFirstMessage + 1);
  useLanguageText(ids::kOk, text::kContinue);
  useLanguageText(ids::kCancel, text::kExit);
  useLanguageText(ids::kAboutButton, text::kAbout);
}

void WelcomeDialog::onCommand(int id, int notify) {
  if (id == ids::kAboutButton) {
    AboutDialog(run_, this).runModal();
    // Returning here keeps the click from BuiltinDialog, so the welcome dialog stays open after
    // the About box closes.
    return;
  }
  BuiltinDialog::onCommand(id, notify);
}

}  // namespace scrx16
