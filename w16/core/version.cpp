/*
 * Finds the version resource in a 16-bit (NE) or 32/64-bit (PE) Windows image and takes the fixed
 * version numbers out of it. Both read functions wrap their input in a Source; readImage picks the
 * reader by signature, and either reader ends in readBlock, which copies the block out. The
 * functions for the fixed numbers then need only that block, not the image. Reads of the image are
 * checked against its size, so a damaged image gives nullopt, just as one without a version
 * resource does.
 */
#include "w16/core/version.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "w16/core/host_file.h"

namespace w16::version {

namespace {

// The bytes of an image, read at checked offsets: a read that reaches past the end fails.
class Source {
 public:
  virtual ~Source() = default;
  virtual std::uint64_t size() const = 0;
  virtual bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;

  // The bytes are put together low byte first whatever the host's order: 4D 5A gives 0x5A4D.
  std::optional<std::uint16_t> word(std::uint64_t offset) const {
    std::uint8_t bytes[2];
    if (!readAt(offset, bytes)) return std::nullopt;
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
  }
  std::optional<std::uint32_t> dword(std::uint64_t offset) const {
    std::uint8_t bytes[4];
    if (!readAt(offset, bytes)) return std::nullopt;
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  }

  bool inside(std::uint64_t offset, std::uint64_t length) const {
    // Subtracting after the first test avoids a sum that could wrap. With a size of 100, offset 96
    // admits a length of 4 but not 5.
    return offset <= size() && length <= size() - offset;
  }
};

// Borrows the bytes, which must outlive it.
class MemorySource final : public Source {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (!inside(offset, out.size())) return false;
    // An empty span may have a null pointer, which memcpy must not be given even for no bytes.
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Keeps a reference to the file, so the HostFile must outlive it.
class FileSource final : public Source {
 public:
  explicit FileSource(const HostFile& file) : file_(file) {}
  std::uint64_t size() const override { return file_.size(); }
  bool readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (!inside(offset, out.size())) return false;
    const auto got = file_.readAt(offset, out);
    // A short read counts as a failure, so a partly filled buffer is never taken for data.
    return got && *got == out.size();
  }

 private:
  const HostFile& file_;
};

constexpr std::uint16_t kMzSignature = 0x5A4D;      // "MZ"
constexpr std::uint16_t kNeSignature = 0x454E;      // "NE"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
// In NE tables the high bit marks an integer id, so these are type 16 and id 1, the same numbers
// as in PE below.
constexpr std::uint16_t kNeVersionType = 0x8010;
constexpr std::uint16_t kNeVersionId = 0x8001;
constexpr std::uint32_t kPeVersionType = 16;
constexpr std::uint32_t kPeVersionId = 1;
// In a directory entry this bit of the target means another directory rather than a data entry; in
// the name field it means a string name instead of an id.
constexpr std::uint32_t kPeSubdirectory = 0x80000000;
constexpr char kVersionKey[] = "VS_VERSION_INFO";   // with its NUL: 16 characters
constexpr std::size_t kNeFixedOffset = 4 + 16;      // wLength, wValueLength, ANSI key
constexpr std::size_t kPeFixedOffset = 6 + 32 + 2;  // wLength, wValueLength, wType, UTF-16 key, pad

bool hasAnsiKey(std::span<const std::uint8_t> block) {
  return block.size() >= kNeFixedOffset && std::memcmp(block.data() + 4, kVersionKey, 16) == 0;
}

bool hasWideKey(std::span<const std::uint8_t> block) {
  // This covers the key only, not the padding after it, so a block that passes may still end
  // before kPeFixedOffset.
  if (block.size() < 6 + 32) return false;
  for (std::size_t i = 0; i < 16; ++i)
    if (block[6 + 2 * i] != static_cast<std::uint8_t>(kVersionKey[i]) || block[7 + 2 * i] != 0)
      return false;
  return true;
}

// Reads the block at `offset` (at most `available` bytes belong to the resource) and checks its
// own length and key.
std::optional<Resource> readBlock(const Source& source, std::uint64_t offset,
                                  std::uint64_t available, ImageFormat format) {
  // The block starts with its own length, which may be smaller than the resource, as NE lengths
  // are rounded up to the alignment unit. Only the declared bytes are copied, at most 65535.
  const auto length = source.word(offset);
  if (!length || *length > available) return std::nullopt;
  Resource resource{format, std::vector<std::uint8_t>(*length)};
  if (!source.readAt(offset, resource.block)) return std::nullopt;
  const bool keyed =
      format == ImageFormat::Ne ? hasAnsiKey(resource.block) : hasWideKey(resource.block);
  if (!keyed) return std::nullopt;
  return resource;
}

// NE: the resource table lies at the header + the word at 0x24; offsets and lengths of its
// entries are shifted by the table's first word.
std::optional<Resource> readNe(const Source& source, std::uint64_t header) {
  const auto tableOffset = source.word(header + 0x24);
  const auto residentNames = source.word(header + 0x26);
  // A table that starts where the resident names start is empty: the image has no resources.
  if (!tableOffset || !residentNames || *tableOffset == *residentNames) return std::nullopt;
  const std::uint64_t table = header + *tableOffset;
  const auto shift = source.word(table);
  // With shifts up to 16, a shifted word stays below 2^32.
  if (!shift || *shift > 16) return std::nullopt;
  std::uint64_t cursor = table + 2;
  // Each round moves the cursor on by at least the 8 bytes of a type header, and a read past the
  // end fails, so the loop ends even without the closing zero type.
  for (;;) {
    const auto type = source.word(cursor);
    const auto count = source.word(cursor + 2);
    if (!type || *type == 0 || !count) return std::nullopt;
    const std::uint64_t names = cursor + 8;
    if (!source.inside(names, 12ull * *count)) return std::nullopt;
    if (*type == kNeVersionType) {
      for (std::uint16_t i = 0; i < *count; ++i) {
        const std::uint64_t entry = names + 12ull * i;
        const auto offset = source.word(entry);
        const auto length = source.word(entry + 2);
        const auto id = source.word(entry + 6);
        if (!offset || !length || !id) return std::nullopt;
        // The shifted offset counts from the start of the file, not from the NE header: with a
        // shift of 4, 0x0120 means 0x1200.
        if (*id == kNeVersionId)
          return readBlock(source, std::uint64_t{*offset} << *shift,
                           std::uint64_t{*length} << *shift, ImageFormat::Ne);
      }
      return std::nullopt;
    }
    cursor = names + 12ull * *count;
  }
}

// Describes the whole section table: its file offset and its number of 40-byte headers.
struct Section {
  std::uint64_t table;
  std::uint16_t count;
};

// The file offset of an RVA whose `length` bytes lie in the raw data of one section.
std::optional<std::uint64_t> mapAddress(const Source& source, const Section& sections,
                                        std::uint32_t address, std::uint64_t length) {
  for (std::uint16_t i = 0; i < sections.count; ++i) {
    const std::uint64_t entry = sections.table + 40ull * i;
    const auto virtualAddress = source.dword(entry + 12);
    const auto rawSize = source.dword(entry + 16);
    const auto rawPointer = source.dword(entry + 20);
    if (!virtualAddress || !rawSize || !rawPointer) return std::nullopt;
    // Skipped before the subtraction below, which would wrap for an address under the section's
    // start.
    if (address < *virtualAddress) continue;
    const std::uint64_t into = address - *virtualAddress;
    // The raw size counts, as bytes beyond it exist only in memory. For a section at 0x3000 with
    // raw size 0x600 and raw pointer 0x1C00, address 0x3058 lies 0x58 in and maps to 0x1C58.
    if (into < *rawSize && length <= *rawSize - into) return *rawPointer + into;
  }
  return std::nullopt;
}

// Exactly looks for an integer id; First takes whatever entry comes first and ignores the id.
enum class Pick { Exactly, First };

// The target of the entry of the directory at `directory` with integer id `id`, or of its
// first entry (the language level, where any language will do).
std::optional<std::uint32_t> directoryEntry(const Source& source, std::uint64_t directory,
                                            std::uint32_t id, Pick pick) {
  const auto named = source.word(directory + 12);
  const auto numbered = source.word(directory + 14);
  if (!named || !numbered) return std::nullopt;
  const std::uint32_t total = std::uint32_t{*named} + *numbered;
  // The 16-byte directory header is followed by the named and then the numbered entries, 8 bytes
  // each. An empty directory passes here and gives nullopt after the loop, for either Pick.
  if (!source.inside(directory + 16, 8ull * total)) return std::nullopt;
  for (std::uint32_t i = 0; i < total; ++i) {
    const std::uint64_t entry = directory + 16 + 8ull * i;
    const auto name = source.dword(entry);
    const auto target = source.dword(entry + 4);
    if (!name || !target) return std::nullopt;
    if (pick == Pick::First) return *target;
    if ((*name & kPeSubdirectory) == 0 && *name == id) return *target;
  }
  return std::nullopt;
}

std::optional<Resource> readPe(const Source& source, std::uint64_t header) {
  const std::uint64_t fileHeader = header + 4;
  const auto sectionCount = source.word(fileHeader + 2);
  const auto optionalSize = source.word(fileHeader + 16);
  if (!sectionCount || !optionalSize) return std::nullopt;
  const std::uint64_t optionalHeader = fileHeader + 20;
  const auto magic = source.word(optionalHeader);
  if (!magic) return std::nullopt;
  ImageFormat format;
  std::uint64_t directoryCountAt;
  if (*magic == 0x10B) {
    format = ImageFormat::Pe32;
    directoryCountAt = optionalHeader + 92;
  } else if (*magic == 0x20B) {
    format = ImageFormat::Pe32Plus;
    // The 64-bit header has four stack and heap sizes that are 4 bytes wider each, which moves the
    // count from 92 to 108.
    directoryCountAt = optionalHeader + 108;
  } else {
    return std::nullopt;
  }
  const auto directoryCount = source.dword(directoryCountAt);
  // Past the count (4 bytes) and the first two directories (8 bytes each) comes the resource
  // directory, the third; hence the test for a count of at least 3.
  const std::uint64_t resourceDirectory = directoryCountAt + 4 + 2 * 8;
  if (!directoryCount || *directoryCount < 3 ||
      resourceDirectory + 8 > optionalHeader + *optionalSize)
    return std::nullopt;
  const auto rootAddress = source.dword(resourceDirectory);
  if (!rootAddress || *rootAddress == 0) return std::nullopt;

  // The section table follows the optional header at its declared size, not at the size its magic
  // suggests.
  const Section sections{optionalHeader + *optionalSize, *sectionCount};
  if (!source.inside(sections.table, 40ull * sections.count)) return std::nullopt;
  // Only the 16-byte header of the root directory has to map here; directoryEntry checks the
  // entries itself.
  const auto root = mapAddress(source, sections, *rootAddress, 16);
  if (!root) return std::nullopt;
  // Three levels: type, name, language.
  const auto types = directoryEntry(source, *root, kPeVersionType, Pick::Exactly);
  if (!types || (*types & kPeSubdirectory) == 0) return std::nullopt;
  // Offsets within the tree count from the root directory, with the high bit taken off: 0x80000018
  // leads to root + 0x18.
  const auto names =
      directoryEntry(source, *root + (*types & ~kPeSubdirectory), kPeVersionId, Pick::Exactly);
  if (!names || (*names & kPeSubdirectory) == 0) return std::nullopt;
  const auto languages =
      directoryEntry(source, *root + (*names & ~kPeSubdirectory), 0, Pick::First);
  // The last level must lead to a data entry, so here the high bit has to be clear.
  if (!languages || (*languages & kPeSubdirectory) != 0) return std::nullopt;
  const std::uint64_t dataEntry = *root + *languages;
  const auto dataAddress = source.dword(dataEntry);
  const auto dataSize = source.dword(dataEntry + 4);
  if (!dataAddress || !dataSize) return std::nullopt;
  // Unlike the offsets in the tree, the data entry holds an RVA, which has to go through the
  // sections again.
  const auto data = mapAddress(source, sections, *dataAddress, *dataSize);
  if (!data) return std::nullopt;
  return readBlock(source, *data, *dataSize, format);
}

std::optional<Resource> readImage(const Source& source) {
  const auto mz = source.word(0);
  const auto header = source.dword(0x3C);
  if (!mz || *mz != kMzSignature || !header) return std::nullopt;
  const auto signature = source.dword(*header);
  if (!signature) return std::nullopt;
  // An NE signature is two bytes long; the upper half of the dword already belongs to the header's
  // next fields and is masked off.
  if ((*signature & 0xFFFF) == kNeSignature) return readNe(source, *header);
  if (*signature == kPeSignature) return readPe(source, *header);
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> fixedFileInfoOffset(std::span<const std::uint8_t> block) {
  std::size_t offset = 0;
  if (hasAnsiKey(block))
    offset = kNeFixedOffset;
  else if (hasWideKey(block))
    offset = kPeFixedOffset;
  else
    return std::nullopt;
  // Either key test has made sure of at least 20 bytes, so the two length words can be read
  // directly.
  const std::size_t declared = static_cast<std::size_t>(block[0] | block[1] << 8);
  const std::size_t valueLength = static_cast<std::size_t>(block[2] | block[3] << 8);
  // The block may be shorter than it declares, or have bytes after its declared end; the fixed
  // part must lie within both limits.
  const std::size_t end = std::min(declared, block.size());
  if (valueLength < sizeof(FixedFileInfo) || offset + sizeof(FixedFileInfo) > end)
    return std::nullopt;
  if (MemorySource(block).dword(offset) != kFixedFileInfoSignature) return std::nullopt;
  return offset;
}

std::optional<FixedFileInfo> fixedFileInfo(std::span<const std::uint8_t> block) {
  const auto offset = fixedFileInfoOffset(block);
  if (!offset) return std::nullopt;
  // fixedFileInfoOffset has checked that all thirteen words lie inside the block.
  const MemorySource source(block);
  std::uint32_t words[13];
  for (std::size_t i = 0; i < 13; ++i) words[i] = source.dword(*offset + 4 * i).value_or(0);
  // The words are assigned by position, so the members of FixedFileInfo must stay in the order of
  // the resource.
  return FixedFileInfo{words[0], words[1], words[2], words[3],  words[4],  words[5], words[6],
                       words[7], words[8], words[9], words[10], words[11], words[12]};
}

std::optional<Resource> read(std::span<const std::uint8_t> image) {
  return readImage(MemorySource(image));
}

std::optional<Resource> read(const std::filesystem::path& path) {
  const auto file = HostFile::open(path);
  // A file that cannot be opened looks to the caller like one without a version.
  if (!file) return std::nullopt;
  return readImage(FileSource(*file));
}

std::string formatVersion(std::uint32_t mostSignificant, std::uint32_t leastSignificant) {
  char text[48];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", mostSignificant >> 16, mostSignificant & 0xFFFF,
                leastSignificant >> 16, leastSignificant & 0xFFFF);
  return text;
}

}  // namespace w16::version
