/*
 * Lets the user walk through directories by really changing the current directory, which is the
 * only record of where the browser stands. After every step fill reads it back and lists its
 * sub-directories, so the dialog shows the place reached even when a change failed. Only onOK
 * copies it to chosen_, which stays empty until then.
 */
#include "scrx16/actions/directory_browser.h"

#include "resources/scrx16/dialogs.h"
#include "setupsupport/files.h"
#include "setupsupport/language.h"
#include "w16/core/ansi_text.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"
#include "w16/ui/constants.h"

namespace scrx16 {

namespace ids = resources::control_id;
namespace text = setupsupport::language_text;

DirectoryBrowser::DirectoryBrowser(Interpreter& run, w16::Window* owner)
    : BuiltinDialog(run, resources::dialog_id::kBrowse, owner) {
  keepCaption();
  useLanguageText(ids::kOk, text::kOk);
  useLanguageText(ids::kCancel, text::kCancel);
  useLanguageText(ids::kFirstMessage, text::kCurrentDirectory);
  useLanguageText(ids::kFirstMessage + 1, text::kDirectories);
  useLanguageText(ids::kFirstMessage + 2, text::kDrives);
}

void DirectoryBrowser::loadValues() {
  const std::string windows = setupsupport::WindowsDirectory();
  // "C:\WINDOWS" is cut to "C:" and becomes "C:\". This has to precede the drive loop, which
  // selects the entry of the current drive.
  setupsupport::ChangeDirectory(windows.substr(0, 2) + "\\");
  if (w16::Control* drives = item(ids::kDriveList)) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      if (!w16::driveRoot(letter)) continue;
      const int index = drives->addString(std::string("[-") + w16::asciiLower(letter) + "-]");
      if (letter == w16::currentDrive()) drives->setCurrentSelection(index);
    }
  }
  fill();
}

void DirectoryBrowser::fill() {
  const std::string current = setupsupport::GetCurrentDir();
  setItemText(ids::kCurrentDirectory, current);
  if (w16::Control* list = item(ids::kDirectoryList)) {
    list->resetContent();
    w16::FindData found;
    const std::string pattern = setupsupport::AppendBackslash(current) + "*.*";
    for (unsigned result = w16::FindFirst(pattern, w16::_A_SUBDIR, found); result == 0;
         result = w16::FindNext(found)) {
      // The search returns ordinary files along with directories, hence the attribute test. ".."
      // is let through because it is the way up.
      if ((found.attributes & w16::_A_SUBDIR) == 0 || found.name == ".") continue;
      list->addString("[" + found.name + "]");
    }
  }
}

void DirectoryBrowser::enterSelected() {
  const w16::Control* list = item(ids::kDirectoryList);
  if (!list || list->currentSelection() < 0) return;
  const std::string entry = list->itemText(list->currentSelection());
  // The shortest entry is a one-letter name in its two brackets; "[TEMP]" becomes "TEMP" below.
  if (entry.size() < 3) return;
  setupsupport::ChangeDirectory(entry.substr(1, entry.size() - 2));
  fill();
}

void DirectoryBrowser::onCommand(int id, int notify) {
  if (id == ids::kDirectoryList && notify == w16::LBN_DBLCLK) return enterSelected();
  if (id == ids::kDriveList && notify == w16::CBN_SELCHANGE) {
    const w16::Control* drives = item(ids::kDriveList);
    const std::string entry = drives ? drives->itemText(drives->currentSelection()) : "";
    // Entries have the form "[-c-]", five characters with the drive letter at index 2, which gives
    // "c:". An empty text changes nothing, and the list is merely filled again.
    if (entry.size() == 5) setupsupport::ChangeDirectory(entry.substr(2, 1) + ":");
    return fill();
  }
  BuiltinDialog::onCommand(id, notify);
}

void DirectoryBrowser::onOK() {
  const w16::Control* focused = focusedItem();
  if (focused && focused->id() == ids::kDirectoryList) return enterSelected();
  chosen_ = setupsupport::GetCurrentDir();
  endDialog(ids::kOk);
}

}  // namespace scrx16
