/*
 * Builds the standard icon from a character picture and reads single pixels back out of stored
 * icons. Both directions share one bit order, leftmost pixel in the highest bits, and the same
 * 16-colour palette. The AND mask decides first whether a pixel shows; only then is the XOR image
 * read, by its planes and depth.
 */
#include "tools/progman/item_icon.h"

#include <string_view>

namespace progman {

namespace {

// The picture, one character per pixel: '.' transparent, a hex digit a palette index.
constexpr std::string_view kStandardIcon[32] = {
    "................................", "................................",
    "................................", "..0000000000000000000000000000..",
    "..0444444444444444444444444440..", "..04FFF44444444444444440F0F0F0..",
    "..0444444444444444444440000000..", "..0000000000000000000000000000..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0F00000000000000000000000070..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0FF8888888888FFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0FF88888888888888888FFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0FF888888888888FFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0FF88888888888888888888FFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0FF8888888888888FFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..", "..0FFFFFFFFFFFFFFFFFFFFFFFFFF0..",
    "..0000000000000000000000000000..", "................................",
    "................................", "................................",
    "................................", "................................",
};

// Takes digits and capital A to F only, so 'F' gives 15; other characters are not checked.
int hexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

}  // namespace

// The order matters, since icons store indices: the '4' of the picture's title bar is 0x000080,
// dark blue.
const std::array<std::uint32_t, 16>& iconPalette() {
  static constexpr std::array<std::uint32_t, 16> kPalette = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  return kPalette;
}

GroupIcon standardProgramIcon() {
  GroupIcon icon;
  icon.width = 32;
  icon.height = 32;
  icon.planes = 1;
  icon.bitsPerPixel = 4;
  // The row sizes derive from the width and depth set above: 4 * 32 = 128 mask bytes and 16 * 32 =
  // 512 image bytes. Zeros mean opaque and black, so the loop only has to set bits.
  icon.andMask.assign(icon.andRowBytes() * icon.height, 0);
  icon.xorImage.assign(icon.xorRowBytes() * icon.height, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const char c = kStandardIcon[y][static_cast<std::size_t>(x)];
      if (c == '.') {
        // Pixel 10 is bit 0x80 >> 2 = 0x20 of byte 1. Its image bits stay zero.
        icon.andMask[y * icon.andRowBytes() + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        continue;
      }
      const int value = hexValue(c);
      // Two pixels share a byte, the even one in the high half: x = 5 goes to the low half of byte
      // 2.
      icon.xorImage[y * icon.xorRowBytes() + x / 2] |=
          static_cast<std::uint8_t>(x % 2 == 0 ? value << 4 : value);
    }
  }
  return icon;
}

IconPixel iconPixel(const GroupIcon& icon, int x, int y) {
  // consistent() ties the buffer sizes to the dimensions, which keeps the indexing below within
  // them.
  if (!icon.consistent() || x < 0 || y < 0 || x >= icon.width || y >= icon.height) return {};
  const auto bit = [](const std::uint8_t* row, int at) {
    return (row[at / 8] >> (7 - at % 8)) & 1;
  };
  const std::size_t andRow = icon.andRowBytes(), xorRow = icon.xorRowBytes();
  if (bit(icon.andMask.data() + static_cast<std::size_t>(y) * andRow, x) != 0) return {};
  const std::uint8_t* row = icon.xorImage.data() + static_cast<std::size_t>(y) * xorRow;
  const auto& palette = iconPalette();
  if (icon.planes == 4 && icon.bitsPerPixel == 1) {
    // One bit of the colour index per plane, each plane a whole image.
    const std::size_t plane = xorRow * icon.height;
    // Plane 0 gives the lowest bit: a pixel set in planes 0 and 2 has index 1 + 4 = 5.
    int index = 0;
    for (int p = 0; p < 4; ++p) index |= bit(row + plane * static_cast<std::size_t>(p), x) << p;
    return {false, palette[static_cast<std::size_t>(index)]};
  }
  if (icon.planes != 1) return {};
  switch (icon.bitsPerPixel) {
    case 1:
      // Set bits are white here, not palette entry 1, which is dark red.
      return {false, bit(row, x) != 0 ? 0xFFFFFFu : 0u};
    case 4:
      // The mask drops the neighbour's half: byte 0x4F gives 4 for the even pixel and 15 for the
      // odd one.
      return {false, palette[(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2]) & 0x0F]};
    case 8:
      // Only the low four bits choose the colour, so 0x1C reads as entry 12.
      return {false, palette[row[x] & 0x0F]};
    case 24: {
      const std::uint8_t* pixel = row + 3 * x;
      // The bytes are stored blue, green, red.
      return {false, static_cast<std::uint32_t>(pixel[2] << 16 | pixel[1] << 8 | pixel[0])};
    }
    default:
      return {};
  }
}

}  // namespace progman
