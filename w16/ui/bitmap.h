#pragma once
// Device-independent bitmaps: a BITMAPINFOHEADER, its colour table and the pixel rows, read
// from bytes that may come from any file. Parsing checks every size against the bytes given,
// so a damaged or hostile bitmap is refused instead of read out of bounds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "w16/core/result.h"
#include "w16/ui/dc_types.h"

namespace w16 {

class Dib {
 public:
  static constexpr std::size_t kInfoHeaderSize = 40;
  static constexpr std::size_t kFileHeaderSize = 14;

  // A packed DIB: BITMAPINFOHEADER (40 bytes), colour table (RGBQUAD entries), pixel rows.
  // 1, 4, 8 and 24 bits per pixel, uncompressed, or RLE8 / RLE4 compressed (bitmap_rle.h). A
  // colours-used field of 0 means the full table for the bit count; a size-image field of 0 is
  // computed from the rows.
  static Result<Dib> fromPacked(std::span<const std::uint8_t> bytes);
  // The same behind a 14-byte BITMAPFILEHEADER ("BM", offset to the bits honoured).
  static Result<Dib> fromBmpFile(std::span<const std::uint8_t> bytes);
  // The header of a packed DIB and, separately, its colour table and bits (as SetDIBitsToDevice
  // receives them).
  static Result<Dib> fromParts(std::span<const std::uint8_t> infoHeader,
                               std::span<const std::uint8_t> colourTable,
                               std::span<const std::uint8_t> bits);

  int width() const { return width_; }
  int height() const { return height_; }  // always positive; see topDown()
  bool topDown() const { return topDown_; }
  int bitCount() const { return bitCount_; }
  std::size_t stride() const { return stride_; }
  const std::vector<COLORREF>& colourTable() const { return colours_; }

  // The colour at (x, y), y counted from the top of the image. Outside the image: black.
  // A colour index past the table gives black.
  COLORREF pixel(int x, int y) const;

 private:
  Dib() = default;

  int width_ = 0;
  int height_ = 0;
  bool topDown_ = false;
  int bitCount_ = 0;
  std::size_t stride_ = 0;
  std::vector<COLORREF> colours_;
  std::vector<std::uint8_t> bits_;
};

}  // namespace w16
