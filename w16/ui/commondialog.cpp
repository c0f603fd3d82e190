/*
 * Runs the open, save and print dialogs as modal dialogs whose templates are built in memory.
 * GetOpenFileName and GetSaveFileName share one FileDialog, whose state is directory_ and
 * pattern_: the handlers change these and call fill() to list again. PrintDlg runs a PrintDialog
 * in the same way. Each dialog sets chosen_ just before it ends with IDOK, and the caller gets
 * nothing for any other ending.
 */
#include "w16/ui/commondialog.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "w16/core/ansi_text.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"
#include "w16/ui/commondialog_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_box.h"

namespace w16 {

namespace {

// Describes one control for a template. Inside the dialog classes the name item(id) means the
// inherited lookup of a live control instead, which hides this helper.
DialogItemTemplate item(ControlClass controlClass, int id, std::uint32_t style, Rect rect,
                        std::string text = {}) {
  return {controlClass, WS_CHILD | WS_VISIBLE | style, id, rect, std::move(text)};
}

// The file list is sorted, the directory list is not, so that "[..]" stays where fill() puts it,
// at the top. The combo boxes are unsorted too: the index in cmb1 is used directly as an index
// into filters_.
DialogTemplate fileTemplate(std::string caption, const CommonDialogTexts& texts) {
  DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  dialog.rect = {36, 24, 264, 134};
  dialog.caption = std::move(caption);
  dialog.fontFace = "MS Sans Serif";
  dialog.fontSize = 8;
  dialog.items = {
      item(ControlClass::Static, 1090, SS_LEFT, {6, 6, 76, 9}, std::string(texts.fileName)),
      item(ControlClass::Edit, edt1, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, {6, 16, 90, 12}),
      item(ControlClass::ListBox, lst1, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY,
           {6, 32, 90, 68}),
      item(ControlClass::Static, 0, SS_LEFT, {110, 6, 92, 9}, std::string(texts.directories)),
      item(ControlClass::Static, stc1, SS_LEFT | SS_NOPREFIX, {110, 18, 92, 9}),
      item(ControlClass::ListBox, lst2, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
           {110, 32, 92, 68}),
      item(ControlClass::Static, 1089, SS_LEFT, {6, 104, 90, 9}, std::string(texts.filesOfType)),
      item(ControlClass::ComboBox, cmb1, WS_TABSTOP | WS_BORDER | CBS_DROPDOWNLIST,
           {6, 114, 90, 36}),
      item(ControlClass::Static, 1091, SS_LEFT, {110, 104, 92, 9}, std::string(texts.drives)),
      item(ControlClass::ComboBox, cmb2, WS_TABSTOP | WS_BORDER | CBS_DROPDOWNLIST,
           {110, 114, 92, 68}),
      item(ControlClass::Button, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, {208, 6, 50, 14},
           std::string(texts.ok)),
      item(ControlClass::Button, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, {208, 24, 50, 14},
           std::string(texts.cancel)),
  };
  return dialog;
}

// A path that does not resolve counts as no directory, and so does a file system error: the
// error_code overload reports it without throwing.
bool isDirectory(const std::string& dosPath) {
  auto host = resolveDosPath(dosPath);
  std::error_code ignored;
  return host && std::filesystem::is_directory(*host, ignored);
}

bool isFile(const std::string& dosPath) {
  auto host = resolveDosPath(dosPath);
  std::error_code ignored;
  return host && std::filesystem::is_regular_file(*host, ignored);
}

bool hasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// Adds the backslash only where it is missing: "C:\" and "A.TXT" give "C:\A.TXT", and "C:\DOS"
// gives "C:\DOS\A.TXT".
std::string joinDos(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '\\') path.push_back('\\');
  return path + std::string(name);
}

// Changes A to Z alone; bytes outside ASCII stay as they are.
std::string lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Lists one directory at a time and accepts a name through onOK(), which works from the text in
// edt1 and not from the list selection. directory_ holds a full path with its drive, as the drive
// letter is taken from its first character.
class FileDialog final : public Dialog {
 public:
  FileDialog(const FileDialogRequest& request, const CommonDialogTexts& texts)
      : Dialog(fileTemplate(!request.title.empty()                 ? request.title
                            : request.mode == FileDialogMode::Open ? std::string(texts.open)
                                                                   : std::string(texts.saveAs),
                            texts),
               request.owner),
        request_(request),
        texts_(texts),
        filters_(parseFileFilter(request.filter)) {
    // front() below needs at least one filter, and parseFileFilter returns none for an empty
    // string.
    if (filters_.empty()) filters_.push_back({"All Files (*.*)", "*.*"});
    pattern_ = filters_.front().second;
    directory_ = currentDirectory();
    setName(std::to_string(FILEOPENORD));
  }

  const std::optional<std::string>& chosen() const { return chosen_; }

 protected:
  bool onInitDialog() override {
    // Added in the order of filters_, so that both share one index.
    for (const auto& [description, pattern] : filters_) item(cmb1)->addString(description);
    item(cmb1)->setCurrentSelection(0);
    item(edt1)->setTextLimit(128);
    setItemText(edt1, request_.fileName.empty() ? pattern_ : request_.fileName);
    // Selected, so that what the user types replaces it.
    item(edt1)->setSelection(0, -1);
    fill();
    return true;
  }

  void onCommand(int id, int notify) override {
    if (id == lst1 && notify == LBN_SELCHANGE) {
      // This copy is what makes a list entry count, since onOK() reads only the edit field.
      setItemText(edt1, item(lst1)->itemText(item(lst1)->currentSelection()));
      return;
    }
    if (id == lst1 && notify == LBN_DBLCLK) {
      onOK();
      return;
    }
    if (id == lst2 && notify == LBN_DBLCLK) {
      enterDirectory(item(lst2)->itemText(item(lst2)->currentSelection()));
      return;
    }
    if (id == cmb1 && notify == CBN_SELCHANGE) {
      const int index = item(cmb1)->currentSelection();
      // Guards the lookup against an empty selection, which would be a negative index.
      if (index >= 0 && index < static_cast<int>(filters_.size())) {
        pattern_ = filters_[static_cast<std::size_t>(index)].second;
        setItemText(edt1, pattern_);
        fill();
      }
      return;
    }
    if (id == cmb2 && notify == CBN_SELCHANGE) {
      const std::string drive = item(cmb2)->itemText(item(cmb2)->currentSelection());
      if (drive.size() >= 3) {
        // fill() writes the entries as "[-c-]", so the letter is the third character.
        const char letter = asciiUpper(drive[2]);
        directory_ = currentDirectory(letter);
        fill();
      }
      return;
    }
    Dialog::onCommand(id, notify);
  }

  // Handles the typed text in turn as a pattern, a directory or a file name. The first two only
  // list again and leave the dialog open; a file name ends it once the checks for the mode have
  // passed.
  void onOK() override {
    const std::string typed(trimBlanks(itemText(edt1)));
    if (typed.empty()) return;
    // With directory_ at "C:\WORK", "A.TXT" becomes "C:\WORK\A.TXT" and "\A.TXT" becomes
    // "C:\A.TXT". A text with a drive of its own is taken as it is.
    const std::string candidate = typed.size() >= 2 && typed[1] == ':' ? typed
                                  : typed[0] == '\\' ? std::string(1, directory_[0]) + ":" + typed
                                                     : joinDos(directory_, typed);
    if (hasWildcard(typed)) {
      // A pattern, perhaps with a directory before it: go there and list what matches.
      const auto slash = candidate.find_last_of('\\');
      // For "C:\*.TXT" the last backslash is at 2, and three characters are kept so that the
      // folder is the root "C:\" and not "C:". "C:\WORK\*.TXT" gives "C:\WORK".
      auto folder = fullDosPath(candidate.substr(0, slash == 2 ? 3 : slash));
      // When the folder does not exist, directory_ stays and only the pattern changes.
      if (slash != std::string::npos && folder && isDirectory(*folder)) directory_ = *folder;
      pattern_ = candidate.substr(slash == std::string::npos ? 0 : slash + 1);
      setItemText(edt1, pattern_);
      fill();
      return;
    }
    auto full = fullDosPath(candidate);
    if (!full) {
      messageBox(typed + "\n" + std::string(texts_.invalidName), caption(),
                 MB_OK | MB_ICONEXCLAMATION, this);
      return;
    }
    if (isDirectory(*full)) {
      directory_ = *full;
      // The edit field goes back to the pattern, so that a second OK does not take the directory
      // name again.
      setItemText(edt1, pattern_);
      fill();
      return;
    }
    std::string path = *full;
    // The search for a dot starts at the file name, so one in a directory name such as
    // "C:\V1.0\REPORT" does not count as an extension. With a default of "txt" or ".txt" that path
    // gets ".txt" added.
    const std::size_t name = path.find_last_of('\\') + 1;
    if (path.find('.', name) == std::string::npos && !request_.defaultExtension.empty()) {
      path += request_.defaultExtension.front() == '.' ? request_.defaultExtension
                                                       : "." + request_.defaultExtension;
    }
    // The name as the disk has it, when the file exists.
    if (auto onDisk = fullDosPath(path); onDisk && isFile(*onDisk)) path = *onDisk;
    // Checked only now, because the default extension may have changed which file is meant.
    const bool found = isFile(path);
    if (request_.mode == FileDialogMode::Open && !found) {
      messageBox(path + "\n" + std::string(texts_.fileNotFound), caption(),
                 MB_OK | MB_ICONEXCLAMATION, this);
      return;
    }
    // Any answer but yes leaves the dialog open with nothing chosen.
    if (request_.mode == FileDialogMode::Save && found &&
        messageBox(path + std::string(texts_.replace), caption(), MB_YESNO | MB_ICONEXCLAMATION,
                   this) != IDYES)
      return;
    chosen_ = path;
    endDialog(IDOK);
  }

 private:
  std::string caption() const { return dialogTemplate().caption; }

  // Takes an entry as fill() writes it, "[name]", and strips the brackets; other text is ignored.
  void enterDirectory(const std::string& entry) {
    if (entry.size() < 3 || entry.front() != '[' || entry.back() != ']') return;
    const std::string name = entry.substr(1, entry.size() - 2);
    if (name == "..") {
      const auto slash = directory_.find_last_of('\\');
      // From "C:\A\B" the last backslash is at 4, leaving "C:\A". From "C:\A" it is at 2, and the
      // first three characters keep the root's own backslash.
      directory_ = slash <= 2 ? directory_.substr(0, 3) : directory_.substr(0, slash);
    } else {
      directory_ = joinDos(directory_, name);
    }
    fill();
  }

  // Rebuilds the path line, both lists and the drives from directory_ and pattern_. It has to
  // follow each change of these two, or the lists show the old place.
  void fill() {
    setItemText(stc1, lowered(directory_));
    Control* files = item(lst1);
    Control* folders = item(lst2);
    files->resetContent();
    folders->resetContent();
    FindData found;
    for (unsigned result = FindFirst(joinDos(directory_, pattern_), 0, found); result == 0;
         result = FindNext(found))
      files->addString(lowered(found.name));
    // A root such as "C:\" is three characters long and has no parent.
    if (directory_.size() > 3) folders->addString("[..]");
    // Directories are listed with "*.*" whatever the file pattern is, so that the user can still
    // move about under a filter such as "*.txt".
    for (unsigned result = FindFirst(joinDos(directory_, "*.*"), _A_SUBDIR, found); result == 0;
         result = FindNext(found)) {
      // The search can return plain files as well, which are left out here. ".." is skipped
      // because the entry for the parent was added above.
      if ((found.attributes & _A_SUBDIR) == 0 || found.name == "." || found.name == "..") continue;
      folders->addString("[" + lowered(found.name) + "]");
    }
    Control* drives = item(cmb2);
    drives->resetContent();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      // Letters without a root are left out, so the position in the list is not the letter's
      // number; the selection below therefore uses the index addString returned.
      if (!driveRoot(letter)) continue;
      const int index =
          drives->addString(std::string("[-") + static_cast<char>(letter - 'A' + 'a') + "-]");
      if (!directory_.empty() && asciiUpper(directory_[0]) == letter)
        drives->setCurrentSelection(index);
    }
  }

  FileDialogRequest request_;
  // Held by reference: the texts must outlive the dialog.
  const CommonDialogTexts& texts_;
  std::vector<std::pair<std::string, std::string>> filters_;
  std::string pattern_;
  std::string directory_;
  std::optional<std::string> chosen_;
};

// chosen() is read while the dialog object still exists and returned as a copy.
std::optional<std::string> runFileDialog(const FileDialogRequest& request) {
  FileDialog dialog(request, commonDialogTexts(commonDialogLanguage()));
  if (dialog.runModal() != IDOK) return std::nullopt;
  return dialog.chosen();
}

// The two radio buttons follow each other, and WS_GROUP on the first starts their group. The
// printer box is unsorted, because onOK() turns its index into a place in printers_.
DialogTemplate printTemplate(const CommonDialogTexts& texts) {
  DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  dialog.rect = {36, 52, 225, 104};
  dialog.caption = std::string(texts.print);
  dialog.fontFace = "MS Sans Serif";
  dialog.fontSize = 8;
  dialog.items = {
      item(ControlClass::Static, 0, SS_LEFT, {6, 8, 40, 9}, std::string(texts.printer)),
      item(ControlClass::ComboBox, cmb1, WS_TABSTOP | WS_BORDER | CBS_DROPDOWNLIST,
           {48, 6, 120, 60}),
      item(ControlClass::Button, 0, BS_GROUPBOX, {6, 26, 162, 40}, std::string(texts.orientation)),
      item(ControlClass::Button, rad1, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, {14, 38, 70, 12},
           std::string(texts.portrait)),
      item(ControlClass::Button, rad2, BS_AUTORADIOBUTTON, {14, 50, 70, 12},
           std::string(texts.landscape)),
      item(ControlClass::Static, 0, SS_LEFT, {6, 76, 40, 9}, std::string(texts.copies)),
      item(ControlClass::Edit, edt3, WS_TABSTOP | WS_BORDER, {48, 74, 24, 12}),
      item(ControlClass::Button, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, {174, 6, 45, 14},
           std::string(texts.ok)),
      item(ControlClass::Button, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, {174, 24, 45, 14},
           std::string(texts.cancel)),
  };
  return dialog;
}

// Collects a destination, an orientation and a number of copies. chosen_ stays empty until onOK()
// has accepted the input.
class PrintDialog final : public Dialog {
 public:
  PrintDialog(const std::vector<std::string>& printers, Orientation orientation, Window* owner,
              const CommonDialogTexts& texts)
      : Dialog(printTemplate(texts), owner),
        texts_(texts),
        printers_(printers),
        orientation_(orientation) {
    setName(std::to_string(PRINTDLGORD));
  }
  const std::optional<PrintSetup>& chosen() const { return chosen_; }

 protected:
  bool onInitDialog() override {
    // The PDF file comes first, at index 0, which moves each printer one place down.
    item(cmb1)->addString(texts_.pdfFile);
    for (const std::string& printer : printers_) item(cmb1)->addString(printer);
    item(cmb1)->setCurrentSelection(0);
    checkRadioButton(rad1, rad2, orientation_ == Orientation::Portrait ? rad1 : rad2);
    setItemInt(edt3, 1);
    return true;
  }

  void onOK() override {
    const auto copies = validateInt(edt3, 1, 999);
    // Without a number from 1 to 999 the dialog stays open.
    if (!copies) return;
    PrintSetup setup;
    const int index = item(cmb1)->currentSelection();
    // Index 2 is printers_[1]. For index 0, or no selection, setup keeps its default destination.
    if (index > 0) {
      setup.destination = PrintSetup::Destination::Printer;
      setup.printerName = printers_[static_cast<std::size_t>(index - 1)];
    }
    setup.orientation =
        isDlgButtonChecked(rad2) == BST_CHECKED ? Orientation::Landscape : Orientation::Portrait;
    setup.copies = static_cast<int>(*copies);
    chosen_ = setup;
    endDialog(IDOK);
  }

 private:
  const CommonDialogTexts& texts_;
  std::vector<std::string> printers_;
  Orientation orientation_;
  std::optional<PrintSetup> chosen_;
};

}  // namespace

// Splits "Text|*.txt|All|*.*||" into pairs of description and pattern, here two of them. An empty
// filter gives an empty result.
std::vector<std::pair<std::string, std::string>> parseFileFilter(std::string_view filter) {
  std::vector<std::pair<std::string, std::string>> result;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < filter.size()) {
    const std::size_t bar = filter.find('|', start);
    const std::string part(filter.substr(start, bar == std::string_view::npos ? bar : bar - start));
    // Two bars in a row end the list, so whatever follows them is ignored.
    if (part.empty()) break;
    parts.push_back(part);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (parts.size() == 1) {
    // "Dane Kvtx(*.prg)": the pattern in the parentheses.
    const auto open = parts[0].rfind('(');
    // The last pair of parentheses counts. If it is missing or has nothing between, the pattern is
    // "*.*".
    const auto close = parts[0].rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open + 1)
      result.push_back({parts[0], parts[0].substr(open + 1, close - open - 1)});
    else
      result.push_back({parts[0], "*.*"});
    return result;
  }
  // A last description without a pattern is dropped: "A|*.a|B" gives one pair.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) result.push_back({parts[i], parts[i + 1]});
  return result;
}

// Works on a copy, so the mode in the caller's request is overruled but not changed.
std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) {
  FileDialogRequest open = request;
  open.mode = FileDialogMode::Open;
  return runFileDialog(open);
}

std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) {
  FileDialogRequest save = request;
  save.mode = FileDialogMode::Save;
  return runFileDialog(save);
}

// `orientation` only presets the radio buttons; the result carries what was checked at OK.
std::optional<PrintSetup> PrintDlg(const std::vector<std::string>& printers,
                                   Orientation orientation, Window* owner) {
  PrintDialog dialog(printers, orientation, owner, commonDialogTexts(commonDialogLanguage()));
  if (dialog.runModal() != IDOK) return std::nullopt;
  return dialog.chosen();
}

}  // namespace w16
