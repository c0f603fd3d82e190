#pragma once
// The icon an item gets in its group file: the program's own icon is not read from the
// program files of the root (on this machine they are host programs), so every item gets
// the standard application icon, a small window, in 16 colours.

#include <array>
#include <cstdint>

#include "tools/progman/group_file.h"

namespace progman {

GroupIcon standardProgramIcon();

// The 16 colours of a 4-bit icon (the standard VGA palette), as 0xRRGGBB.
const std::array<std::uint32_t, 16>& iconPalette();

// The colour of the icon's pixel (x, y) from the top, as 0xRRGGBB, or nothing where the AND
// mask makes it transparent. Icons of 1, 4 and 8 bits per pixel and planar 4-plane icons are
// read; other pixels (and those of an empty icon) are transparent.
struct IconPixel {
  bool transparent = true;
  std::uint32_t colour = 0;
};
IconPixel iconPixel(const GroupIcon& icon, int x, int y);

}  // namespace progman
