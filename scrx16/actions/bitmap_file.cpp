/*
 * Loads a bitmap file whole into memory and decodes it; a file that opens but fails later yields
 * nothing without a message.
 */
#include "scrx16/actions/bitmap_file.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "w16/ui/constants.h"

namespace scrx16 {

std::optional<w16::Dib> LoadBitmapFile(Interpreter& run, std::string_view path) {
  std::unique_ptr<HostFile> file = run.host.openFile(path, FileAccess::Read);
  if (!file) {
    // MessageBox without a caption, as Windows shows it.
    run.host.messageBox("File Not Found!", "Error", w16::MB_OK | w16::MB_ICONSTOP);
    return std::nullopt;
  }
  // Seeking to the end gives the size, which is checked before the buffer is allocated; the second
  // seek returns to the start for reading.
  const long size = file->seek(0, 2);
  if (size < 0 || size > kMaxBitmapFileSize || file->seek(0, 0) != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size > 0 && file->read(bytes.data(), size) != size) return std::nullopt;
  auto dib = w16::Dib::fromBmpFile(bytes);
  if (!dib) return std::nullopt;
  return std::move(dib).value();
}

}  // namespace scrx16
