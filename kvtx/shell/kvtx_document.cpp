#include "kvtx/shell/kvtx_document.h"

#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "kvtx/shell/document_format.h"
#include "kvtx/shell/transmitter_config.h"
#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"

namespace kvtx {
namespace {

constexpr const char* kCannotOpen = "Nie można otworzyć pliku.";
constexpr const char* kCannotWrite = "Nie można zapisać pliku.";

}  // namespace

void CKvtxDoc::onNewDocument() { transmitterConfig().resetForNewDocument(); }

w16::Status CKvtxDoc::onOpenDocument(const std::string& path) {
  // A device or a pipe (/dev/zero) would never end, or never start; a document is a regular
  // file of bounded size, so no more than one byte past the largest document is ever read.
  const auto host = w16::resolveDosPath(path);
  struct stat info {};
  if (!host || ::stat(host->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return w16::Error{kCannotOpen};
  const w16::HFILE file = w16::_lopen(path, w16::OF_READ | w16::OF_SHARE_DENY_WRITE);
  if (file == w16::HFILE_ERROR) return w16::Error{kCannotOpen};
  if (::fstat(w16::hostDescriptor(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    w16::_lclose(file);
    return w16::Error{kCannotOpen};
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  long count = 0;
  while (bytes.size() <= kLargestDocument && (count = w16::_lread(file, chunk, sizeof chunk)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + count);
  w16::_lclose(file);
  if (count < 0) return w16::Error{kCannotOpen};
  if (bytes.size() > kLargestDocument) return w16::Error{kDocumentFormatError};
  return readDocument(bytes, transmitterConfig(), characteristicTable());
}

// Through a new file and a rename: a save that fails (a full disk, a file-size limit) leaves
// the old document whole.
w16::Status CKvtxDoc::onSaveDocument(const std::string& path) {
  const std::vector<std::uint8_t> bytes = writeDocument(transmitterConfig(), characteristicTable());
  const auto host = w16::resolveDosPath(path);
  if (!host) return w16::Error{kCannotWrite};
  if (!w16::replaceFileContents(*host, bytes)) return w16::Error{kCannotWrite};
  return w16::success();
}

}  // namespace kvtx
