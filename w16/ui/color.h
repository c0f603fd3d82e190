/*
 * Packs and unpacks colours with red in the lowest byte.
 */
#pragma once
// Colours as the programs give them: 0x00BBGGRR.

#include <cstdint>

namespace w16 {

using ColorRef = std::uint32_t;

// Channels are masked, not clamped: 256 becomes 0. rgb(255, 128, 0) gives 0x000080FF.
constexpr ColorRef rgb(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(ColorRef color) { return static_cast<int>(color & 0xFF); }
constexpr int greenOf(ColorRef color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int blueOf(ColorRef color) { return static_cast<int>((color >> 16) & 0xFF); }

}  // namespace w16
