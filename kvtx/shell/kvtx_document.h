#pragma once
// CKvtxDoc: the single document's handle for the file commands. It holds no data of its own:
// New resets the configuration record, Open reads a *.prg file into the record and the y=f(x)
// table, Save writes them. The commands around it (file dialogs with the template's filter and
// extension, the title, the recent-file list) are the framework's w16::SingleDocument.

#include <string>

#include "w16/core/result.h"
#include "w16/ui/frame_document.h"

namespace kvtx {

class CKvtxDoc final : public w16::Document {
 public:
  // New: the record back to the values of a new document.
  void onNewDocument() override;
  // Open (a DOS path). A file that cannot be read, or is short or damaged, leaves the record
  // as it was; the error says why ("Nieoczekiwany format pliku." for a damaged file).
  w16::Status onOpenDocument(const std::string& path) override;
  w16::Status onSaveDocument(const std::string& path) override;
};

}  // namespace kvtx
