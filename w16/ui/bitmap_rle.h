#pragma once
// The run-length encodings of device-independent bitmaps (BI_RLE8 for 8 bits per pixel, BI_RLE4
// for 4), decoded into the uncompressed rows a Dib keeps. Pixels the codes never reach (a delta
// jump, an early end) keep colour index 0; codes that reach beyond a row or the image, and data
// cut short, draw what they can, as the display drivers did.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "w16/core/result.h"

namespace w16 {

inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_RLE8 = 1;
inline constexpr std::uint32_t BI_RLE4 = 2;

// An image compressed so well that it would unpack beyond this is refused.
inline constexpr std::size_t kMaximumRleImageSize = 16 * 1024 * 1024;

// `stride` bytes per row, `height` rows, bottom-up as the codes go. Fails only for an image
// above kMaximumRleImageSize.
Result<std::vector<std::uint8_t>> decodeRle(std::span<const std::uint8_t> codes,
                                            std::uint32_t compression, int width, int height,
                                            std::size_t stride);

}  // namespace w16
