/*
 * Asks for the start password and stores new passwords for the three levels. The entry dialog just
 * puts the typed text into transmitterConfig().enteredPassword; comparing it is left to whoever
 * ran the dialog. The change dialog stores a password when its save button is clicked, but holds
 * the handling switch in a member and writes it when the window is destroyed.
 */
#include "kvtx/shell/password_dialogs.h"

#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/password_digest.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {

using namespace resources::password_id;

PasswordEntryDialog::PasswordEntryDialog(w16::Window* owner)
    : w16::Dialog(resources::dialog_id::kPasswordEntry, owner) {}

bool PasswordEntryDialog::onInitDialog() {
  // Emptied first, so that a cancelled dialog leaves an empty password and not the one from an
  // earlier run.
  transmitterConfig().enteredPassword.clear();
  return true;
}

void PasswordEntryDialog::onOK() {
  // The framework's length check keeps the dialog open for a longer text.
  const auto text = validateText(kPassword, kMaxPasswordLength);
  if (!text) return;
  endDialog(w16::IDOK);
  transmitterConfig().enteredPassword = *text;  // exactly as typed: no case conversion
}

PasswordChangeDialog::PasswordChangeDialog(w16::Window* owner)
    : w16::Dialog(resources::dialog_id::kPasswordChange, owner) {}

bool PasswordChangeDialog::onInitDialog() {
  setItemText(kPassword, "");
  // Any stored value other than "1" counts as off.
  handlingChecked_ = settings::read(settings::kPasswordHandling) == "1";
  checkDlgButton(kHandling, handlingChecked_ ? w16::BST_CHECKED : w16::BST_UNCHECKED);
  return true;
}

void PasswordChangeDialog::onCommand(int id, int notify) {
  if (id >= kLevelSerwis && id <= kLevelProgramowanie && notify == w16::BN_CLICKED) {
    // The level is the distance from the first radio button, so the ids must stay consecutive and
    // in the order of the levels.
    level_ = id - kLevelSerwis;
    setItemText(kPassword, "");  // a stored password is never shown
    return;
  }
  if (id == kHandling && notify == w16::BN_CLICKED) {
    handlingChecked_ = isDlgButtonChecked(kHandling) == w16::BST_CHECKED;
    return;
  }
  if (id == kSave && notify == w16::BN_CLICKED) {
    save();
    return;
  }
  w16::Dialog::onCommand(id, notify);
}

void PasswordChangeDialog::save() {
  auto text = validateText(kPassword, kMaxPasswordLength);
  if (!text) return;
  // Text with a character outside the permitted range is emptied to share the error path of an
  // empty entry. The field itself keeps what was typed, because that path returns before
  // setItemText.
  if (!hasOnlyPasswordCharacters(*text)) text->clear();
  if (text->empty()) {
    w16::messageBox(kPasswordEntryError, "", w16::MB_OK, this);
    return;
  }
  // The level is tested first, so storePassword is not called with -1. The field ends up empty
  // when nothing was stored and keeps the new text after success.
  if (level_ < 0 || !settings::storePassword(level_, *text)) text->clear();
  setItemText(kPassword, *text);
}

void PasswordChangeDialog::onDestroy() {
  // However the dialog was closed, the switch is written for the next start.
  (void)settings::write(settings::kPasswordHandling, handlingChecked_ ? "1" : "0");
  w16::Dialog::onDestroy();
}

}  // namespace kvtx
