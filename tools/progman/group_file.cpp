/*
 * Converts a program group to and from the bytes of a PMCC group file: a header, a table of item
 * offsets, the group's name, the items, and behind the group data a list of tags for properties
 * the item records lack. The writer appends everything in order and patches offsets, size and
 * checksum once they are known. The reader checks each offset against the group size before
 * following it. Both sides share the field constants below, so a change of layout has to suit
 * both.
 */
#include "tools/progman/group_file.h"

#include <optional>
#include <string_view>

namespace progman {

namespace {

constexpr std::string_view kSignature = "PMCC";
constexpr std::size_t kHeaderSize = 34;  // up to the table of item offsets
// Twelve words: six values, then six offsets to the icon's parts and the texts.
constexpr std::size_t kItemSize = 24;
constexpr std::size_t kIconHeaderSize = 12;
// Offsets and sizes are 16-bit words, so nothing beyond this could be addressed.
constexpr std::size_t kMaxFileSize = 0xFFFF;
constexpr std::uint16_t kMaxIconSide = 256;

constexpr std::uint16_t kTagStart = 0x8000;
constexpr std::uint16_t kTagDirectory = 0x8101;
constexpr std::uint16_t kTagHotKey = 0x8102;
constexpr std::uint16_t kTagMinimise = 0x8103;
constexpr std::uint16_t kTagEnd = 0xFFFF;
// Stands in a tag's item field when the tag belongs to no item.
constexpr std::uint16_t kNoItem = 0xFFFF;

// Header fields.
constexpr std::size_t kChecksumAt = 4;
constexpr std::size_t kGroupSizeAt = 6;
constexpr std::size_t kShowAt = 8;
constexpr std::size_t kWindowAt = 10;
constexpr std::size_t kMinimisedAt = 18;
constexpr std::size_t kNameAt = 22;
constexpr std::size_t kLogPixelsAt = 24;
constexpr std::size_t kBitsPerPixelAt = 28;
constexpr std::size_t kPlanesAt = 29;
constexpr std::size_t kItemCountAt = 32;

// Item fields, from the item's start.
constexpr std::size_t kItemIconIndexAt = 4;
constexpr std::size_t kItemResourceSizeAt = 6;
constexpr std::size_t kItemAndSizeAt = 8;
constexpr std::size_t kItemXorSizeAt = 10;
constexpr std::size_t kItemHeaderAt = 12;
constexpr std::size_t kItemAndAt = 14;
constexpr std::size_t kItemXorAt = 16;
constexpr std::size_t kItemNameAt = 18;
constexpr std::size_t kItemCommandAt = 20;
constexpr std::size_t kItemIconPathAt = 22;

// Builds the file as little-endian bytes. patch() overwrites two bytes that must already exist, so
// each field to be patched is first written as a zero word.
class Writer {
 public:
  std::size_t size() const { return bytes_.size(); }
  void word(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void byte(std::uint8_t value) { bytes_.push_back(value); }
  void text(std::string_view value) {
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    bytes_.push_back(0);
  }
  void raw(std::span<const std::uint8_t> value) {
    bytes_.insert(bytes_.end(), value.begin(), value.end());
  }
  void align() {
    if (bytes_.size() % 2 != 0) bytes_.push_back(0);
  }
  void patch(std::size_t at, std::uint16_t value) {
    bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The sum of the file's little-endian words (an odd last byte counts as a word of its own).
std::uint16_t wordSum(std::span<const std::uint8_t> bytes) {
  // The sum may wrap for large inputs without harm, as only its low 16 bits are returned. The
  // bytes 01 02 03 give 0x0201 + 0x0003 = 0x0204.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 2)
    sum += bytes[i] | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0);
  return static_cast<std::uint16_t>(sum);
}

// Bytes read at checked offsets: a read that does not fit inside `limit` gives nothing.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint16_t> word(std::size_t at, std::size_t limit) const {
    // The limit is checked against the buffer as well, so a caller may pass the group size or the
    // whole file's size.
    if (at + 2 > limit || limit > bytes_.size()) return std::nullopt;
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::optional<std::int16_t> signedWord(std::size_t at, std::size_t limit) const {
    const auto value = word(at, limit);
    if (!value) return std::nullopt;
    return static_cast<std::int16_t>(*value);
  }
  // A NUL-terminated text that starts at `at` and ends before `limit`.
  std::optional<std::string> text(std::size_t at, std::size_t limit) const {
    if (limit > bytes_.size()) return std::nullopt;
    for (std::size_t end = at; end < limit; ++end)
      if (bytes_[end] == 0)
        return std::string(reinterpret_cast<const char*>(bytes_.data()) + at, end - at);
    return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> block(std::size_t at, std::size_t length,
                                                 std::size_t limit) const {
    // Comparing with limit - at, after at is known not to exceed it, avoids a sum that could
    // overflow.
    if (at > limit || length > limit - at || limit > bytes_.size()) return std::nullopt;
    return std::vector<std::uint8_t>(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                                     bytes_.begin() + static_cast<std::ptrdiff_t>(at + length));
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// The icon of the item at `item`, or an empty one when its parts do not fit or disagree.
GroupIcon readIcon(const Reader& in, std::size_t item, std::size_t limit) {
  // Each failure below returns an empty icon instead of an error, so a damaged picture does not
  // cost the item its name and command.
  const auto andSize = in.word(item + kItemAndSizeAt, limit);
  const auto xorSize = in.word(item + kItemXorSizeAt, limit);
  const auto header = in.word(item + kItemHeaderAt, limit);
  const auto andAt = in.word(item + kItemAndAt, limit);
  const auto xorAt = in.word(item + kItemXorAt, limit);
  if (!andSize || !xorSize || !header || !andAt || !xorAt) return {};
  // The icon header starts with two hot spot words; the row size at offset 8 is passed over.
  const auto width = in.word(*header + 4, limit);
  const auto height = in.word(*header + 6, limit);
  const auto planesAndBits = in.word(*header + 10, limit);
  if (!width || !height || !planesAndBits) return {};
  GroupIcon icon;
  icon.width = *width;
  icon.height = *height;
  // The writer puts planes first and bits second, so planes are the low byte: 0x0401 is one plane
  // of 4 bits.
  icon.planes = static_cast<std::uint8_t>(*planesAndBits & 0xFF);
  icon.bitsPerPixel = static_cast<std::uint8_t>(*planesAndBits >> 8);
  const bool knownFormat = (icon.bitsPerPixel == 1 || icon.bitsPerPixel == 4 ||
                            icon.bitsPerPixel == 8 || icon.bitsPerPixel == 24) &&
                           icon.planes >= 1 && icon.planes <= 4;
  if (!knownFormat || icon.width == 0 || icon.height == 0 || icon.width > kMaxIconSide ||
      icon.height > kMaxIconSide)
    return {};
  auto andMask = in.block(*andAt, *andSize, limit);
  auto xorImage = in.block(*xorAt, *xorSize, limit);
  if (!andMask || !xorImage) return {};
  icon.andMask = std::move(*andMask);
  icon.xorImage = std::move(*xorImage);
  if (!icon.consistent()) return {};
  return icon;
}

}  // namespace

w16::Result<std::vector<std::uint8_t>> writeGroupFile(const GroupFile& group) {
  Writer out;
  out.raw(std::span(reinterpret_cast<const std::uint8_t*>(kSignature.data()), kSignature.size()));
  // Must stay zero until the end, because the sum that yields the checksum runs over this field
  // too.
  out.word(0);  // checksum
  out.word(0);  // size of the group data
  out.word(group.showCommand);
  for (std::int16_t side : {group.window.left, group.window.top, group.window.right,
                            group.window.bottom, group.window.minimisedX, group.window.minimisedY})
    out.word(static_cast<std::uint16_t>(side));
  out.word(0);  // the name's offset
  out.word(group.logPixelsX);
  out.word(group.logPixelsY);
  out.byte(group.bitsPerPixel);
  out.byte(group.planes);
  out.word(0);
  out.word(static_cast<std::uint16_t>(group.items.size()));
  const std::size_t table = out.size();
  // The table is reserved before any item is written, so that its size is settled and the offsets
  // can be patched in. An entry left at zero would read as a free slot.
  for (std::size_t i = 0; i < group.items.size(); ++i) out.word(0);
  out.patch(kNameAt, static_cast<std::uint16_t>(out.size()));
  out.text(group.name);

  for (std::size_t i = 0; i < group.items.size(); ++i) {
    const GroupItem& item = group.items[i];
    // Checked before anything of the item is written, as the mask sizes go into the file
    // unchecked.
    if (!item.icon.consistent()) return w16::Error{"the icon of \"" + item.name + "\" is damaged"};
    out.align();
    const std::size_t at = out.size();
    // Leaving the loop early is not success: the size is then over the limit, and the check after
    // the loop returns the error. This also covers offsets that were cut to 16 bits on the way.
    if (at > kMaxFileSize) break;
    out.patch(table + 2 * i, static_cast<std::uint16_t>(at));
    out.word(static_cast<std::uint16_t>(item.x));
    out.word(static_cast<std::uint16_t>(item.y));
    out.word(item.iconIndex);
    out.word(kIconHeaderSize);
    out.word(static_cast<std::uint16_t>(item.icon.andMask.size()));
    out.word(static_cast<std::uint16_t>(item.icon.xorImage.size()));
    // These fill the record up to its 24 bytes. For an item at 100 the name's offset is stored at
    // 118 and the name itself starts at 124.
    for (int field = 0; field < 6; ++field) out.word(0);  // offsets, patched below
    out.patch(at + kItemNameAt, static_cast<std::uint16_t>(out.size()));
    out.text(item.name);
    out.patch(at + kItemCommandAt, static_cast<std::uint16_t>(out.size()));
    out.text(item.command);
    out.patch(at + kItemIconPathAt, static_cast<std::uint16_t>(out.size()));
    out.text(item.iconPath);
    // The texts have any length, so the icon header is brought back to an even offset.
    out.align();
    out.patch(at + kItemHeaderAt, static_cast<std::uint16_t>(out.size()));
    out.word(static_cast<std::uint16_t>(item.icon.width / 2));  // hot spot
    out.word(static_cast<std::uint16_t>(item.icon.height / 2));
    out.word(item.icon.width);
    out.word(item.icon.height);
    out.word(static_cast<std::uint16_t>(item.icon.xorRowBytes()));
    out.byte(item.icon.planes);
    out.byte(item.icon.bitsPerPixel);
    out.patch(at + kItemAndAt, static_cast<std::uint16_t>(out.size()));
    out.raw(item.icon.andMask);
    out.patch(at + kItemXorAt, static_cast<std::uint16_t>(out.size()));
    out.raw(item.icon.xorImage);
    if (out.size() > kMaxFileSize) break;
  }
  out.align();
  if (out.size() > kMaxFileSize) return w16::Error{"the group does not fit in a group file"};
  // Set before the tags are added: the reader takes this size as the end of the items and the
  // start of the tags.
  out.patch(kGroupSizeAt, static_cast<std::uint16_t>(out.size()));

  // Writes only the head of a tag; the caller must append exactly dataSize bytes. The stored size
  // includes the 6 bytes of the head, so the start tag with its 4-byte signature has size 10.
  const auto tag = [&out](std::uint16_t id, std::uint16_t item, std::size_t dataSize) {
    out.word(id);
    out.word(item);
    out.word(static_cast<std::uint16_t>(6 + dataSize));
  };
  tag(kTagStart, kNoItem, kSignature.size());
  out.raw(std::span(reinterpret_cast<const std::uint8_t*>(kSignature.data()), kSignature.size()));
  for (std::size_t i = 0; i < group.items.size(); ++i) {
    const GroupItem& item = group.items[i];
    const auto slot = static_cast<std::uint16_t>(i);
    if (!item.directory.empty()) {
      // One more for the NUL that text() appends: "C:\X" takes 5 bytes of data and a tag size of
      // 11.
      tag(kTagDirectory, slot, item.directory.size() + 1);
      out.text(item.directory);
    }
    if (item.hotKey != 0) {
      tag(kTagHotKey, slot, 2);
      out.word(item.hotKey);
    }
    // The presence of the tag is the whole message, so it has no data.
    if (item.minimised) tag(kTagMinimise, slot, 0);
  }
  out.word(kTagEnd);
  out.word(kNoItem);
  out.word(0);
  if (out.size() > kMaxFileSize) return w16::Error{"the group does not fit in a group file"};
  // Storing the negated sum makes the words of the finished file add up to 0 modulo 65536: a sum
  // of 0x1234 stores 0xEDCC. Nothing may be changed after this.
  out.patch(kChecksumAt, static_cast<std::uint16_t>(0u - wordSum(out.bytes())));
  return std::move(out.bytes());
}

w16::Result<GroupFileReading> readGroupFile(std::span<const std::uint8_t> bytes) {
  const Reader in(bytes);
  // The size is tested first, so the signature comparison and the unchecked reads of header words
  // that follow stay inside the bytes.
  if (bytes.size() < kHeaderSize || std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                     kSignature.size()) != kSignature)
    return w16::Error{"not a group file (no PMCC signature)"};
  const std::size_t groupSize = *in.word(kGroupSizeAt, bytes.size());
  // The lower bound matters as much as the upper one: header reads below use groupSize as their
  // limit and are dereferenced without a test.
  if (groupSize < kHeaderSize || groupSize > bytes.size())
    return w16::Error{"the size of the group data is wrong"};
  const std::size_t slots = *in.word(kItemCountAt, groupSize);
  // Three slots, for example, need 34 + 6 = 40 bytes.
  if (kHeaderSize + 2 * slots > groupSize) return w16::Error{"the item table does not fit"};

  GroupFileReading reading;
  GroupFile& group = reading.group;
  group.showCommand = *in.word(kShowAt, groupSize);
  group.window = {
      *in.signedWord(kWindowAt, groupSize),     *in.signedWord(kWindowAt + 2, groupSize),
      *in.signedWord(kWindowAt + 4, groupSize), *in.signedWord(kWindowAt + 6, groupSize),
      *in.signedWord(kMinimisedAt, groupSize),  *in.signedWord(kMinimisedAt + 2, groupSize)};
  group.logPixelsX = *in.word(kLogPixelsAt, groupSize);
  group.logPixelsY = *in.word(kLogPixelsAt + 2, groupSize);
  group.bitsPerPixel = bytes[kBitsPerPixelAt];
  group.planes = bytes[kPlanesAt];
  const auto name = in.text(*in.word(kNameAt, groupSize), groupSize);
  if (!name) return w16::Error{"the group's name lies outside the group data"};
  group.name = *name;

  // Slot numbers of the items read, for the tags that name them.
  std::vector<std::size_t> itemOfSlot(slots, SIZE_MAX);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const std::size_t at = *in.word(kHeaderSize + 2 * slot, groupSize);
    if (at == 0) continue;  // a free slot
    const std::string where = "item " + std::to_string(slot + 1);
    // Once the whole record fits, its fixed fields can be read below without tests; the offsets
    // they hold are still checked.
    if (at + kItemSize > groupSize) return w16::Error{where + " lies outside the group data"};
    GroupItem item;
    item.x = *in.signedWord(at, groupSize);
    item.y = *in.signedWord(at + 2, groupSize);
    item.iconIndex = *in.word(at + kItemIconIndexAt, groupSize);
    const auto itemName = in.text(*in.word(at + kItemNameAt, groupSize), groupSize);
    const auto command = in.text(*in.word(at + kItemCommandAt, groupSize), groupSize);
    const auto iconPath = in.text(*in.word(at + kItemIconPathAt, groupSize), groupSize);
    if (!itemName || !command || !iconPath)
      return w16::Error{where + ": a text lies outside the group data"};
    item.name = *itemName;
    item.command = *command;
    item.iconPath = *iconPath;
    (void)in.word(at + kItemResourceSizeAt, groupSize);
    item.icon = readIcon(in, at, groupSize);
    // Taken before the push, when the size equals the index the item is about to get.
    itemOfSlot[slot] = group.items.size();
    group.items.push_back(std::move(item));
  }

  // The tags; a damaged tag ends them, keeping what was read.
  for (std::size_t at = groupSize; at + 6 <= bytes.size();) {
    const std::uint16_t id = *in.word(at, bytes.size());
    const std::uint16_t slot = *in.word(at + 2, bytes.size());
    const std::uint16_t size = *in.word(at + 4, bytes.size());
    // A size below 6 would not even cover the head, and a size of 0 would keep the loop at the
    // same place for ever.
    if (id == kTagEnd || size < 6 || at + size > bytes.size()) break;
    // The pointer stays valid because no items are added any more. kNoItem cannot match a slot, as
    // the table check allows at most 32750 of them.
    GroupItem* item =
        slot < slots && itemOfSlot[slot] != SIZE_MAX ? &group.items[itemOfSlot[slot]] : nullptr;
    if (item != nullptr && id == kTagDirectory) {
      std::string directory(reinterpret_cast<const char*>(bytes.data()) + at + 6, size - 6);
      // Without a NUL, find() gives npos and the minimum keeps the full length.
      directory.resize(std::min(directory.size(), directory.find('\0')));
      item->directory = directory;
    } else if (item != nullptr && id == kTagHotKey && size >= 8) {
      item->hotKey = *in.word(at + 6, bytes.size());
    } else if (item != nullptr && id == kTagMinimise) {
      item->minimised = true;
    }
    // Unknown tags and tags for free slots are stepped over by their size.
    at += size;
  }
  // The sum covers the tags as well. A mismatch is only reported, and the caller decides whether
  // to use the group.
  reading.checksumValid = wordSum(bytes) == 0;
  return reading;
}

}  // namespace progman
