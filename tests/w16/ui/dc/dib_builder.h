/*
 * Assembles an uncompressed bitmap in memory in the order a decoder reads it: header, colour
 * table, then padded rows. Numbers go through two helpers that write the low byte first, whatever
 * the host's byte order. Callers list rows top first, and the sign of the height decides how they
 * are stored; its magnitude is written unchecked, so it should equal the row count.
 */
#pragma once
// Builds packed DIBs byte by byte for the tests.

#include <cstdint>
#include <vector>

#include "w16/ui/dc_types.h"

namespace w16::testing {

inline void putU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void putU16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A packed DIB whose rows (top row first) hold colour indexes (or, at 24 bits, COLORREFs).
// `height` < 0 stores the rows top-down.
inline std::vector<std::uint8_t> packedDib(int bitCount, int height,
                                           const std::vector<COLORREF>& palette,
                                           const std::vector<std::vector<std::uint32_t>>& rows) {
  // Needs at least one row, and no later row may be shorter than the first.
  const int width = static_cast<int>(rows.front().size());
  std::vector<std::uint8_t> bytes;
  putU32(bytes, 40);
  putU32(bytes, static_cast<std::uint32_t>(width));
  // The cast keeps the sign as two's complement: -2 is stored as 0xFFFFFFFE.
  putU32(bytes, static_cast<std::uint32_t>(height));
  putU16(bytes, 1);
  putU16(bytes, static_cast<std::uint16_t>(bitCount));
  putU32(bytes, 0);  // BI_RGB
  putU32(bytes, 0);  // size of the image: computed
  putU32(bytes, 2835);
  putU32(bytes, 2835);
  // Lets the table be shorter than the bit depth allows, such as three colours at 4 bits.
  putU32(bytes, static_cast<std::uint32_t>(palette.size()));
  putU32(bytes, 0);
  for (const COLORREF colour : palette) {
    bytes.push_back(static_cast<std::uint8_t>(GetBValue(colour)));
    bytes.push_back(static_cast<std::uint8_t>(GetGValue(colour)));
    bytes.push_back(static_cast<std::uint8_t>(GetRValue(colour)));
    bytes.push_back(0);
  }
  // Rounds up to whole 32-bit units: three pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, 12 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
  const int count = static_cast<int>(rows.size());
  for (int stored = 0; stored < count; ++stored) {
    const auto& row = rows[static_cast<std::size_t>(height < 0 ? stored : count - 1 - stored)];
    // Zeroed because the 4-bit and 1-bit cases OR their pixels in.
    std::vector<std::uint8_t> line(stride, 0);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t value = row[static_cast<std::size_t>(x)];
      switch (bitCount) {
        case 24:
          line[x * 3] = static_cast<std::uint8_t>(GetBValue(value));
          line[x * 3 + 1] = static_cast<std::uint8_t>(GetGValue(value));
          line[x * 3 + 2] = static_cast<std::uint8_t>(GetRValue(value));
          break;
        case 8:
          line[x] = static_cast<std::uint8_t>(value);
          break;
        case 4:
          line[x / 2] |= static_cast<std::uint8_t>((value & 0x0F) << (x % 2 == 0 ? 4 : 0));
          break;
        case 1:
          // The leftmost pixel is the highest bit: x = 9 goes to byte 1, bit 6.
          line[x / 8] |= static_cast<std::uint8_t>((value & 1) << (7 - x % 8));
          break;
      }
    }
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  return bytes;
}

}  // namespace w16::testing
