#pragma once
// What a font file holds, as AddFontResource checks it: a 16-bit NE module with font resources
// (a .FON, or the .FOT of a TrueType font), or a TrueType font (.TTF, "true" or version 1.0)
// or collection of them ("ttcf"). Every offset is checked against the bytes given.

#include <cstdint>
#include <span>

namespace w16 {

enum class FontFileKind { None, FontResources, TrueType };

struct FontFileContents {
  FontFileKind kind = FontFileKind::None;
  int fonts = 0;  // font resources of the module, or fonts of the TrueType file
};

FontFileContents inspectFontFile(std::span<const std::uint8_t> bytes);

}  // namespace w16
