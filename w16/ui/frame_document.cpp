/*
 * Ties one document to a frame's file commands, title and recent-file list. Commands enter through
 * onCommand; New and opening first go through saveModified, and a save or open that succeeds ends
 * in storedAt, which clears the modified flag, sets the path and title, and writes the list back.
 * The template string supplies the names, the dialog filter and the extension. The frame and the
 * document are held by reference, so both must outlive this object.
 */
#include "w16/ui/frame_document.h"

#include "w16/ui/commondialog.h"
#include "w16/ui/constants.h"
#include "w16/ui/frame.h"
#include "w16/ui/message_box.h"

namespace w16 {

namespace {

// A document that says why it failed is heard; otherwise the framework's own text stands.
std::string failureText(const Status& failure, std::string_view fallback) {
  return failure.error().empty() ? std::string(fallback) : failure.error();
}

// Cuts after the last backslash or colon, so "C:\DANE\A.PRG" and "C:A.PRG" both give "A.PRG".
std::string fileTitle(const std::string& path) {
  const auto slash = path.find_last_of("\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Fills the fields in template order; parts the text lacks stay empty, and text after a seventh
// newline is ignored.
DocumentStrings DocumentStrings::parse(std::string_view text) {
  std::string* fields[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  DocumentStrings strings;
  fields[0] = &strings.windowTitle;
  fields[1] = &strings.documentName;
  fields[2] = &strings.fileNewName;
  fields[3] = &strings.filterName;
  fields[4] = &strings.filterExtension;
  fields[5] = &strings.fileTypeId;
  fields[6] = &strings.fileTypeName;
  std::size_t start = 0;
  for (std::string* field : fields) {
    if (start > text.size()) break;
    const std::size_t end = text.find('\n', start);
    *field = std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    // After a trailing newline, start equals the text's size, which substr still accepts, giving
    // an empty part.
    start = end + 1;
  }
  return strings;
}

SingleDocument::SingleDocument(Frame& frame, Document& document, std::string_view templateString,
                               std::string profile)
    : frame_(frame),
      document_(document),
      strings_(DocumentStrings::parse(templateString)),
      recent_(std::move(profile)) {
  recent_.load();
  frame_.setRecentFiles(&recent_);
  frame_.setDocuments(this);
  updateTitle();
}

SingleDocument::~SingleDocument() {
  // The frame holds plain pointers to this object and its list, so both are withdrawn before the
  // members go.
  frame_.setDocuments(nullptr);
  frame_.setRecentFiles(nullptr);
}

std::string SingleDocument::filter() const {
  if (strings_.filterName.empty()) return {};
  // The extension brings its own dot: name "Programs" with ".prg" gives "Programs|*.prg||".
  return strings_.filterName + "|*" + strings_.filterExtension + "||";
}

std::string SingleDocument::documentTitle() const {
  if (!document_.title_.empty()) return document_.title_;
  return strings_.documentName.empty() ? "Untitled" : strings_.documentName;
}

void SingleDocument::updateTitle() {
  const std::string title = documentTitle();
  frame_.setText(strings_.windowTitle.empty() ? title : strings_.windowTitle + " - " + title);
}

void SingleDocument::setPath(const std::string& path) {
  document_.path_ = path;
  document_.title_ = path.empty() ? std::string() : fileTitle(path);
  updateTitle();
}

bool SingleDocument::saveModified() {
  if (!document_.isModified()) return true;
  std::string question(kAskToSave);
  const std::string name = document_.title_.empty() ? strings_.documentName : document_.title_;
  // The question must contain "%1"; without it find returns npos and replace throws.
  question.replace(question.find("%1"), 2, name);
  switch (frameworkMessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
      return false;
    case IDYES:
      return onFileSave();
    default:
      // No lets the caller go on but leaves the modified flag set, so if the open then fails, the
      // kept document still counts as modified.
      return true;
  }
}

bool SingleDocument::onFileNew() {
  if (!saveModified()) return false;
  document_.onNewDocument();
  // Cleared after the reset, so that changes made by onNewDocument itself do not mark the new
  // document as modified.
  document_.setModifiedFlag(false);
  setPath({});
  return true;
}

bool SingleDocument::onFileOpen() {
  FileDialogRequest request;
  request.filter = filter();
  request.defaultExtension = strings_.filterExtension;
  request.owner = &frame_;
  // The file is chosen before saveModified asks its question, so cancelling this dialog leads to
  // no question about saving.
  const auto path = GetOpenFileName(request);
  return path && openDocumentFile(*path);
}

bool SingleDocument::openDocumentFile(const std::string& path) {
  if (!saveModified()) return false;
  const Status opened = document_.onOpenDocument(path);
  if (!opened) {
    frameworkMessageBox(failureText(opened, kFailedToOpen), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  storedAt(path);
  return true;
}

bool SingleDocument::onFileSave() {
  if (document_.path_.empty()) return saveAs(strings_.documentName);
  return doSave(document_.path_);
}

bool SingleDocument::onFileSaveAs() {
  // Suggests the bare file name, not the whole path, for a document that already has a file.
  return saveAs(document_.path_.empty() ? strings_.documentName : document_.title_);
}

bool SingleDocument::saveAs(const std::string& suggested) {
  FileDialogRequest request;
  request.filter = filter();
  request.defaultExtension = strings_.filterExtension;
  request.fileName = suggested;
  request.owner = &frame_;
  const auto path = GetSaveFileName(request);
  return path && doSave(*path);
}

bool SingleDocument::doSave(const std::string& path) {
  // On failure the path, title and modified flag keep their old values, so the document can be
  // saved again elsewhere.
  if (const Status saved = document_.onSaveDocument(path); !saved) {
    frameworkMessageBox(failureText(saved, kFailedToSave), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  storedAt(path);
  return true;
}

void SingleDocument::storedAt(const std::string& path) {
  document_.setModifiedFlag(false);
  setPath(path);
  recent_.add(path);
  recent_.save();
  recent_.updateMenu(frame_.menu());
}

bool SingleDocument::handles(int id) const {
  // Recent-file ids are not counted here, although onCommand takes them.
  return id == ID_FILE_NEW || id == ID_FILE_OPEN || id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS;
}

// The result tells whether the id belongs here, not whether the command succeeded: a cancelled
// Open also returns true.
bool SingleDocument::onCommand(int id) {
  switch (id) {
    case ID_FILE_NEW:
      onFileNew();
      return true;
    case ID_FILE_OPEN:
      onFileOpen();
      return true;
    case ID_FILE_SAVE:
      onFileSave();
      return true;
    case ID_FILE_SAVE_AS:
      onFileSaveAs();
      return true;
    default:
      break;
  }
  // The path is a copy, which matters because a successful open reorders the list while the path
  // is still in use.
  if (const auto file = recent_.fileForCommand(id)) {
    if (!openDocumentFile(*file)) {
      // A file that cannot be opened leaves the list, as the framework does.
      recent_.remove(static_cast<std::size_t>(id - recent_.firstCommand()));
      recent_.save();
      recent_.updateMenu(frame_.menu());
    }
    return true;
  }
  return false;
}

}  // namespace w16
