#pragma once
// Bitmap resource 2: the toolbar's nine 50 x 50 images side by side (450 x 50, 16 colours),
// as the bytes of a Windows BMP file. The pictures are drawn here, in code, so the program
// carries no image file.

#include <cstdint>
#include <vector>

namespace kvtx::resources {

inline constexpr int kToolbarBitmapId = 2;
inline constexpr int kToolbarImageSize = 50;
inline constexpr int kToolbarImageCount = 9;

std::vector<std::uint8_t> toolbarBitmap();

}  // namespace kvtx::resources
