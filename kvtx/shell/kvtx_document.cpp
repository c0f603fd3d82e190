#include "kvtx/shell/kvtx_document.h"

#include <cstdint>
#include <vector>

#include "kvtx/shell/document_format.h"
#include "kvtx/shell/transmitter_config.h"
#include "w16/core/files.h"

namespace kvtx {
namespace {

constexpr const char* kCannotOpen = "Nie można otworzyć pliku.";
constexpr const char* kCannotWrite = "Nie można zapisać pliku.";

}  // namespace

void CKvtxDoc::onNewDocument() { transmitterConfig().resetForNewDocument(); }

w16::Status CKvtxDoc::onOpenDocument(const std::string& path) {
  const w16::HFILE file = w16::_lopen(path, w16::OF_READ | w16::OF_SHARE_DENY_WRITE);
  if (file == w16::HFILE_ERROR) return w16::Error{kCannotOpen};
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  long count = 0;
  while ((count = w16::_lread(file, chunk, sizeof chunk)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + count);
  w16::_lclose(file);
  if (count < 0) return w16::Error{kCannotOpen};
  return readDocument(bytes, transmitterConfig(), characteristicTable());
}

w16::Status CKvtxDoc::onSaveDocument(const std::string& path) {
  const std::vector<std::uint8_t> bytes = writeDocument(transmitterConfig(), characteristicTable());
  const w16::HFILE file = w16::_lcreat(path, 0);
  if (file == w16::HFILE_ERROR) return w16::Error{kCannotWrite};
  const long written = w16::_lwrite(file, bytes.data(), bytes.size());
  w16::_lclose(file);
  if (written != static_cast<long>(bytes.size())) return w16::Error{kCannotWrite};
  return w16::success();
}

}  // namespace kvtx
