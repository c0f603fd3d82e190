#pragma once
// Single-document handling of a frame: one document, the file commands New (57600), Open
// (57601), Save (57603) and Save As (57604) with the file dialog's filter and default extension
// from the document template string, the recent-file list (57616 ...) and the frame's title
// ("<window title> - <document title>").

#include <string>
#include <string_view>

#include "w16/core/result.h"
#include "w16/ui/frame_recent_files.h"

namespace w16 {

class Frame;

inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;

// The framework's texts for failures and the question before a modified document goes.
inline constexpr std::string_view kFailedToOpen = "Failed to open document.";
inline constexpr std::string_view kFailedToSave = "Failed to save document.";
inline constexpr std::string_view kAskToSave = "Save changes to %1?";

// What the program's document does; the handling around it is SingleDocument's.
class Document {
 public:
  virtual ~Document() = default;
  // The New command's reset of the data.
  virtual void onNewDocument() {}
  // Reads or writes the file (a DOS path); a failure leaves the document as it was. The
  // failure's text, when it has one, is what the message box shows (else kFailedToOpen /
  // kFailedToSave).
  virtual Status onOpenDocument(const std::string& path) = 0;
  virtual Status onSaveDocument(const std::string& path) = 0;

  bool isModified() const { return modified_; }
  void setModifiedFlag(bool modified = true) { modified_ = modified; }
  const std::string& pathName() const { return path_; }
  const std::string& title() const { return title_; }

 private:
  friend class SingleDocument;
  bool modified_ = false;
  std::string path_;
  std::string title_;
};

// The seven parts of a document template string, separated by '\n': window title, document
// name, new-file name, filter name, filter extension, file type id and name.
struct DocumentStrings {
  std::string windowTitle;
  std::string documentName;
  std::string fileNewName;
  std::string filterName;
  std::string filterExtension;
  std::string fileTypeId;
  std::string fileTypeName;
  static DocumentStrings parse(std::string_view text);
};

class SingleDocument {
 public:
  // `profile`: the program's profile, which keeps the recent-file list.
  SingleDocument(Frame& frame, Document& document, std::string_view templateString,
                 std::string profile);
  ~SingleDocument();

  // Each returns false when nothing happened (cancelled, failed, or the user kept the old
  // document).
  bool onFileNew();
  bool onFileOpen();
  bool onFileSave();
  bool onFileSaveAs();
  bool openDocumentFile(const std::string& path);
  // Asks about a modified document: false when the user cancels (or its saving fails).
  bool saveModified();

  // The file commands and the recent files; false for other ids.
  bool onCommand(int id);
  bool handles(int id) const;

  // The document's title as the frame shows it: the file's name, or for a document that has
  // none yet the template's document name ("Untitled" without one). Print jobs carry it.
  std::string documentTitle() const;

  const DocumentStrings& strings() const { return strings_; }
  RecentFileList& recentFiles() { return recent_; }

 private:
  bool saveAs(const std::string& suggested);
  bool doSave(const std::string& path);
  void setPath(const std::string& path);
  // The document was opened from or saved to `path`: unmodified, titled after the file, first
  // in the recent files.
  void storedAt(const std::string& path);
  void updateTitle();
  std::string filter() const;

  Frame& frame_;
  Document& document_;
  DocumentStrings strings_;
  RecentFileList recent_;
};

}  // namespace w16
