/*
 * Asks for a document's path in a modal dialog, trims it and completes its extension, and hands it
 * back as an optional.
 */
#include "kvtx/shell/file_name_dialog.h"

#include "kvtx/shell/kvtx_document.h"
#include "resources/kvtx/kvtx_dialogs.h"
#include "w16/ui/constants.h"

namespace kvtx {

FileNameDialog::FileNameDialog(Purpose purpose, std::string initial, w16::Window* owner)
    : w16::Dialog(purpose == Purpose::Open ? resources::dialog_id::kFileOpen
                                           : resources::dialog_id::kFileSave,
                  owner),
      path_(std::move(initial)) {}

bool FileNameDialog::onInitDialog() {
  setItemText(kFileName, path_);
  return true;
}

void FileNameDialog::onOK() {
  std::string text = itemText(kFileName);
  // Only spaces at the ends are removed; a text of nothing but spaces becomes empty and gets no
  // extension.
  const std::size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string()
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
  path_ = text.empty() ? text : withDefaultExtension(text);
  endDialog(w16::IDOK);
}

std::string FileNameDialog::withDefaultExtension(std::string path) {
  // Only a dot after the last separator counts, so "C:\DANE.1\A" still gets the extension, while
  // "A." keeps its bare dot.
  const std::size_t name = path.find_last_of("\\/:");
  const std::size_t dot = path.find('.', name == std::string::npos ? 0 : name + 1);
  if (dot == std::string::npos) path += CKvtxDoc::kExtension;
  return path;
}

std::optional<std::string> askFileName(FileNameDialog::Purpose purpose, const std::string& initial,
                                       w16::Window& owner) {
  FileNameDialog dialog(purpose, initial, &owner);
  // OK with an empty field closes the dialog too, and is treated here like a cancel.
  if (dialog.runModal() != w16::IDOK || dialog.path().empty()) return std::nullopt;
  return dialog.path();
}

}  // namespace kvtx
