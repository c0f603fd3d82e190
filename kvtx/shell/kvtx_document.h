#pragma once
// CKvtxDoc: the single document's handle for the file commands. It holds no data of its own:
// New resets the configuration record, Open reads a *.prg file into the record and the y=f(x)
// table, Save writes them.

#include <string>
#include <string_view>

#include "w16/core/result.h"

namespace kvtx {

class CKvtxDoc {
 public:
  static constexpr std::string_view kDefaultTitle = "Kvtx";
  static constexpr std::string_view kFilter = "Dane Kvtx(*.prg)";
  static constexpr std::string_view kExtension = ".prg";

  // New: the record back to the values of a new document.
  void onNewDocument();
  // Open (a DOS path). A file that cannot be read, or is short or damaged, leaves the record
  // and the document as they were and returns the framework's message.
  w16::Status onOpenDocument(std::string_view path);
  w16::Status onSaveDocument(std::string_view path);

  const std::string& pathName() const { return pathName_; }
  // The name shown in the title bar: the file's name, or "Kvtx" for a new document.
  std::string title() const;

 private:
  std::string pathName_;
};

}  // namespace kvtx
