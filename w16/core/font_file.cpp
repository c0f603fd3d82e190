#include "w16/core/font_file.h"

namespace w16 {

namespace {

constexpr std::uint16_t kNeFontType = 0x8008;  // RT_FONT, an integer type id
constexpr std::size_t kNeEntrySize = 12;
constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kTrueTag = 0x74727565;        // "true"
constexpr std::uint32_t kCollectionTag = 0x74746366;  // "ttcf"
constexpr std::uint32_t kMaxCollectionFonts = 256;

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool has(std::uint64_t at, std::uint64_t length) const {
    return at <= bytes_.size() && length <= bytes_.size() - at;
  }
  // Little-endian (NE) and big-endian (TrueType) words; 0 outside the bytes.
  std::uint16_t little16(std::uint64_t at) const {
    return has(at, 2) ? static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8) : 0;
  }
  std::uint32_t little32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(little16(at)) | static_cast<std::uint32_t>(little16(at + 2))
                                                          << 16;
  }
  std::uint16_t big16(std::uint64_t at) const {
    return has(at, 2) ? static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]) : 0;
  }
  std::uint32_t big32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(big16(at)) << 16 | big16(at + 2);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// The font resources of an NE module: the resource table at the NE header + 0x24 lists each type
// with its count of 12-byte entries; a type id of 0 ends it.
int neFonts(const Bytes& in) {
  if (!in.has(0, 0x40) || in.little16(0) != 0x5A4D) return 0;  // "MZ"
  const std::uint64_t header = in.little32(0x3C);
  if (!in.has(header, 0x40) || in.little16(header) != 0x454E) return 0;  // "NE"
  const std::uint64_t table = header + in.little16(header + 0x24);
  if (!in.has(table, 2)) return 0;
  std::uint64_t at = table + 2;
  int fonts = 0;
  while (in.has(at, 2)) {
    const std::uint16_t type = in.little16(at);
    if (type == 0) return fonts;
    const std::uint16_t count = in.little16(at + 2);
    if (!in.has(at + 8, std::uint64_t{count} * kNeEntrySize)) return 0;
    if (type == kNeFontType) fonts += count;
    at += 8 + std::uint64_t{count} * kNeEntrySize;
  }
  return 0;  // the table runs off the end
}

// A TrueType font's offset table: the version, the number of tables and their 16-byte entries.
bool trueTypeFontAt(const Bytes& in, std::uint64_t at) {
  const std::uint32_t version = in.big32(at);
  if (!in.has(at, 12) || (version != kTrueTypeVersion && version != kTrueTag)) return false;
  const std::uint16_t tables = in.big16(at + 4);
  return tables > 0 && in.has(at + 12, std::uint64_t{tables} * 16);
}

int trueTypeFonts(const Bytes& in) {
  if (in.big32(0) != kCollectionTag) return trueTypeFontAt(in, 0) ? 1 : 0;
  const std::uint32_t count = in.big32(8);
  if (count == 0 || count > kMaxCollectionFonts || !in.has(12, std::uint64_t{count} * 4)) return 0;
  for (std::uint32_t i = 0; i < count; ++i)
    if (!trueTypeFontAt(in, in.big32(12 + 4 * std::uint64_t{i}))) return 0;
  return static_cast<int>(count);
}

}  // namespace

FontFileContents inspectFontFile(std::span<const std::uint8_t> bytes) {
  const Bytes in(bytes);
  if (const int fonts = neFonts(in); fonts > 0) return {FontFileKind::FontResources, fonts};
  if (const int fonts = trueTypeFonts(in); fonts > 0) return {FontFileKind::TrueType, fonts};
  return {};
}

}  // namespace w16
