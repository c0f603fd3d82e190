/*
 * Builds a small NE executable in memory, front to back, and reports where its resource structures
 * landed so that tests can compare or damage them. Writer appends little-endian values to a
 * growing buffer; fields whose values are known only later are written as zeros and patched
 * afterwards with putWord. makeNeImage lays down the stub, header and tables first, then appends
 * the resources and fills in their name records. The version resource comes from
 * makeNeVersionBlock, which patches its nested lengths in the same way.
 */
#include "tests/w16/core/version/ne_image.h"

#include <cstring>
#include <string_view>

namespace w16::testing {

namespace {

class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  void byte(std::uint8_t value) { bytes.push_back(value); }
  void word(std::uint16_t value) {
    byte(static_cast<std::uint8_t>(value));
    byte(static_cast<std::uint8_t>(value >> 8));
  }
  void dword(std::uint32_t value) {
    word(static_cast<std::uint16_t>(value));
    word(static_cast<std::uint16_t>(value >> 16));
  }
  void text(std::string_view value) { bytes.insert(bytes.end(), value.begin(), value.end()); }
  void zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
  // Pads with zeros up to the next multiple of the boundary and adds nothing when the size is
  // already one. The boundary must not be zero.
  void alignTo(std::size_t boundary) {
    while (bytes.size() % boundary != 0) byte(0);
  }
  // Overwrites two bytes that must already be there; unlike word it never grows the buffer.
  void putWord(std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  std::size_t size() const { return bytes.size(); }
};

}  // namespace

// The block is 108 bytes long: 4 for the two length words, 16 for the key, 52 for the fixed part
// and 36 for the VarFileInfo child. Each part starts at a multiple of four, so no padding is
// written.
std::vector<std::uint8_t> makeNeVersionBlock(const NeImageContents& contents) {
  Writer block;
  block.word(0);   // wLength, filled in below
  block.word(52);  // wValueLength
  // The explicit length keeps the terminating zero, which a string_view made from the plain
  // literal would drop.
  block.text(std::string_view("VS_VERSION_INFO\0", 16));
  const std::uint32_t fixed[13] = {0xFEEF04BD,
                                   0x00010000,
                                   contents.fileVersionMS,
                                   contents.fileVersionLS,
                                   contents.productVersionMS,
                                   contents.productVersionLS,
                                   0x3F,
                                   0,
                                   0x00000001,
                                   0x00000001,
                                   0,
                                   0,
                                   0};
  // Thirteen dwords make the 52 bytes announced in wValueLength, and they start at offset 20.
  for (std::uint32_t word : fixed) block.dword(word);
  // VarFileInfo { Translation = 0x0409, 1252 }
  const std::size_t child = block.size();
  block.word(0);
  block.word(0);
  block.text(std::string_view("VarFileInfo\0", 12));
  const std::size_t translation = block.size();
  block.word(0);
  block.word(4);
  block.text(std::string_view("Translation\0", 12));
  block.word(0x0409);
  block.word(1252);
  // Each length runs from the start of its node to the end of its children. All three nodes end
  // together at 108, giving 20 for Translation, 36 for VarFileInfo and 108 for the whole, so
  // nothing may be appended before these patches.
  block.putWord(translation, static_cast<std::uint16_t>(block.size() - translation));
  block.putWord(child, static_cast<std::uint16_t>(block.size() - child));
  block.putWord(0, static_cast<std::uint16_t>(block.size()));
  return block.bytes;
}

NeImage makeNeImage(const NeImageContents& contents) {
  NeImage image;
  Writer file;
  // MZ stub: the signature and, at 0x3C, where the NE header starts.
  file.text("MZ");
  file.zeros(0x3A);
  file.dword(0x40);

  const std::size_t header = file.size();
  file.zeros(0x40);
  file.putWord(header, 0x454E);         // "NE"
  file.bytes[header + 2] = 5;           // linker version
  file.putWord(header + 0x0C, 0x0302);  // flags: multiple data, Windows API
  // Table offsets in the header count from the header and not from the file. The empty segment
  // table takes no room, so it shares 0x40 with the resource table, which is at 0x80 in the file.
  file.putWord(header + 0x22, 0x40);    // segment table (empty) right after the header
  file.putWord(header + 0x24, 0x40);    // resource table
  file.bytes[header + 0x36] = 2;        // target: Windows
  file.putWord(header + 0x3E, 0x030A);  // expected Windows version 3.10

  const std::size_t table = file.size();
  image.resourceTableOffset = table;
  file.word(contents.alignmentShift);
  std::size_t stringEntry = 0;
  if (contents.withOtherResource) {
    // The high bit marks a type given by number, here 6. A type entry is 8 bytes, followed by a
    // 12-byte name record for each resource; the record stays zero until place fills it in.
    file.word(0x8006);  // string table
    file.word(1);
    file.dword(0);
    stringEntry = file.size();
    file.zeros(12);
  }
  if (contents.withVersion) {
    // Type 16, a version resource, with the high bit set as above.
    file.word(0x8010);
    file.word(1);
    file.dword(0);
    image.versionEntryOffset = file.size();
    file.zeros(12);
  }
  file.word(0);  // end of the types
  file.byte(0);  // no resource names
  const std::size_t residentNames = file.size();
  // A resident name is a length byte, the characters and an ordinal word; the zero byte after it
  // ends the table.
  file.byte(6);
  file.text("NETEST");
  file.word(0);
  file.byte(0);
  const std::size_t tablesEnd = file.size();
  file.putWord(header + 0x26, static_cast<std::uint16_t>(residentNames - header));
  // Three empty tables share the offset where the tables end.
  file.putWord(header + 0x28, static_cast<std::uint16_t>(tablesEnd - header));  // module refs
  file.putWord(header + 0x2A, static_cast<std::uint16_t>(tablesEnd - header));  // imported names
  file.putWord(header + 0x04, static_cast<std::uint16_t>(tablesEnd - header));  // entry table

  const std::size_t unit = std::size_t{1} << contents.alignmentShift;
  // Appends one resource and fills in its name record. Offset and length are stored in units of 1
  // << alignmentShift, so the data must start on a unit boundary and the length includes the
  // padding. With the default contents the version block lands at 208 and is padded to 320: offset
  // 13, length 7 units, or 112 bytes for a block of 108.
  auto place = [&](std::size_t entry, std::uint16_t id, const std::vector<std::uint8_t>& data) {
    file.alignTo(unit);
    const std::size_t at = file.size();
    file.bytes.insert(file.bytes.end(), data.begin(), data.end());
    file.alignTo(unit);
    file.putWord(entry, static_cast<std::uint16_t>(at >> contents.alignmentShift));
    file.putWord(entry + 2,
                 static_cast<std::uint16_t>((file.size() - at) >> contents.alignmentShift));
    file.putWord(entry + 4, 0x1030);  // moveable, pure, discardable
    file.putWord(entry + 6, id);
  };
  if (contents.withOtherResource) {
    std::vector<std::uint8_t> strings(16, 0);
    // A string in a string table is a length byte and its characters, without a terminator.
    strings[0] = 5;
    std::memcpy(&strings[1], "Hello", 5);
    place(stringEntry, 0x8001, strings);
  }
  if (contents.withVersion) {
    image.versionBlock = makeNeVersionBlock(contents);
    // Rounds up to the offset that place will align to, and so has to be worked out before place
    // appends. Without the other resource the tables end at 163 and this gives 176.
    image.versionBlockOffset = (file.size() + unit - 1) / unit * unit;
    place(image.versionEntryOffset, contents.versionId, image.versionBlock);
  }
  image.bytes = std::move(file.bytes);
  return image;
}

}  // namespace w16::testing
