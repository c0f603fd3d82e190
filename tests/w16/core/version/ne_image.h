#pragma once
// A generator of small 16-bit NE executables: an MZ stub, the NE header, an empty segment
// table, a resource table and a resident-name table, then the resources. Enough for the
// resource walk and for wrestool; nothing in it runs.

#include <cstdint>
#include <optional>
#include <vector>

namespace w16::testing {

struct NeImageContents {
  std::uint32_t fileVersionMS = 0x00010000;
  std::uint32_t fileVersionLS = 0;
  std::uint32_t productVersionMS = 0x00010000;
  std::uint32_t productVersionLS = 0;
  bool withVersion = true;
  bool withOtherResource = true;  // a string-table resource listed before the version
  std::uint16_t alignmentShift = 4;
  std::uint16_t versionId = 0x8001;
};

struct NeImage {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> versionBlock;  // the raw resource as stored
  std::size_t resourceTableOffset = 0;     // from the start of the file
  std::size_t versionEntryOffset = 0;      // the version's 12-byte name record
  std::size_t versionBlockOffset = 0;      // the version resource itself
};

NeImage makeNeImage(const NeImageContents& contents);

// The NE form of a version block: ANSI keys, no type words, a VarFileInfo child.
std::vector<std::uint8_t> makeNeVersionBlock(const NeImageContents& contents);

}  // namespace w16::testing
