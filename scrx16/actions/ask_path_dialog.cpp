/*
 * Runs the installation path dialog: the constructor binds variables and texts to controls, and
 * the answer is checked when the user continues. The path stays in the edit control until onOK
 * accepts it, so leaving by another button changes no variable here.
 */
#include "scrx16/actions/ask_path_dialog.h"

#include "resources/scrx16/dialogs.h"
#include "scrx16/actions/directory_browser.h"
#include "setupsupport/files.h"
#include "setupsupport/language.h"
#include "setupsupport/text.h"
#include "w16/core/ansi_text.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace scrx16 {

namespace ids = resources::control_id;
namespace text = setupsupport::language_text;

namespace {

constexpr std::size_t kPathLimit = 128;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

AskPathDialog::AskPathDialog(Interpreter& run)
    : BuiltinDialog(run, resources::dialog_id::kAskPath) {
  showVariable("MESSAGE1", ids::kFirstMessage);
  showVariable("INSTALLPATH", ids::kPathEdit);
  useLanguageText(ids::kOk, text::kContinue);
  useLanguageText(ids::kCancel, text::kExit);
  useLanguageText(ids::kBrowseButton, text::kBrowse);
  useLanguageText(ids::kBack, text::kBack);
  useLanguageText(ids::kPathLabel, text::kPath);
  // Back needs this entry to close the dialog with its own id; OK and Cancel are left to the base
  // classes.
  endWith(ids::kBack);
}

void AskPathDialog::loadValues() {
  if (w16::Control* edit = item(ids::kPathEdit)) edit->setTextLimit(kPathLimit);
}

void AskPathDialog::onCommand(int id, int notify) {
  if (id == ids::kBrowseButton) return browse();
  BuiltinDialog::onCommand(id, notify);
}

void AskPathDialog::browse() {
  // The browser may move the current directory, so it is remembered here and put back whatever way
  // the browser ends.
  const std::string remembered = setupsupport::GetCurrentDir();
  DirectoryBrowser browser(run_, this);
  if (browser.runModal() == ids::kOk) setItemText(ids::kPathEdit, browser.chosen());
  setupsupport::ChangeDirectory(remembered);
  setFocus(ids::kPathEdit);
}

void AskPathDialog::onOK() {
  // The limit is applied again to the text read back, so INSTALLPATH keeps to it even if the
  // control holds more.
  std::string path = itemText(ids::kPathEdit).substr(0, kPathLimit);
  path = setupsupport::TrimText(path, 'B', " ");
  // The length is tested first, which keeps the three index reads in range. "C:\APPS" passes and
  // gives INSTALLDRIVE "C:", while "C:" and "\APPS" are refused and the dialog stays open.
  if (path.size() >= 3 && isLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
    run_.SetVariable("INSTALLPATH", path);
    run_.SetVariable("INSTALLDRIVE", path.substr(0, 2));
    endDialog(ids::kOk);
    return;
  }
  w16::messageBox("Invalid path name entered", run_.GetVariable("CAPTION"),
                  w16::MB_OK | w16::MB_ICONEXCLAMATION, this);
  setFocus(ids::kPathEdit);
}

}  // namespace scrx16
