#include "w16/ui/bitmap_rle.h"

namespace w16 {
namespace {

class RleImage {
 public:
  RleImage(bool fourBits, int width, int height, std::size_t stride)
      : fourBits_(fourBits),
        width_(width),
        height_(height),
        stride_(stride),
        rows_(stride * static_cast<std::size_t>(height), 0) {}

  // A pixel outside the image is left out, as the codes of a careless writer may reach there.
  void put(std::uint8_t index) {
    if (x_ >= width_ || y_ >= height_) {
      ++x_;
      return;
    }
    // Row 0 of the codes is the bottom row, which the bottom-up rows also keep first.
    std::uint8_t& byte = rows_[static_cast<std::size_t>(y_) * stride_ +
                               static_cast<std::size_t>(fourBits_ ? x_ / 2 : x_)];
    if (!fourBits_)
      byte = index;
    else if (x_ % 2 == 0)
      byte = static_cast<std::uint8_t>((byte & 0x0F) | (index << 4));
    else
      byte = static_cast<std::uint8_t>((byte & 0xF0) | (index & 0x0F));
    ++x_;
  }
  void endOfLine() {
    x_ = 0;
    ++y_;
  }
  void move(std::int64_t dx, std::int64_t dy) {
    x_ += dx;
    y_ += dy;
  }
  std::vector<std::uint8_t> take() { return std::move(rows_); }

 private:
  bool fourBits_;
  int width_;
  int height_;
  std::size_t stride_;
  std::vector<std::uint8_t> rows_;
  std::int64_t x_ = 0;  // wide enough for any run of codes past the edge
  std::int64_t y_ = 0;
};

}  // namespace

Result<std::vector<std::uint8_t>> decodeRle(std::span<const std::uint8_t> codes,
                                            std::uint32_t compression, int width, int height,
                                            std::size_t stride) {
  if (stride * static_cast<std::size_t>(height) > kMaximumRleImageSize)
    return Error{"compressed bitmap is too large"};
  const bool fourBits = compression == BI_RLE4;
  RleImage image(fourBits, width, height, stride);
  std::size_t at = 0;
  auto next = [&](std::uint8_t& value) {
    if (at >= codes.size()) return false;
    value = codes[at++];
    return true;
  };
  while (true) {
    std::uint8_t count = 0;
    std::uint8_t value = 0;
    // Data that ends without the end-of-bitmap code leaves the rest of the image at index 0.
    if (!next(count) || !next(value)) return image.take();
    if (count > 0) {
      // A run: one index, or two alternating ones in the four-bit form.
      for (int i = 0; i < count; ++i) {
        const std::uint8_t index =
            fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value;
        image.put(index);
      }
      continue;
    }
    switch (value) {
      case 0:
        image.endOfLine();
        break;
      case 1:
        return image.take();
      case 2: {
        std::uint8_t dx = 0;
        std::uint8_t dy = 0;
        if (!next(dx) || !next(dy)) return image.take();
        image.move(dx, dy);
        break;
      }
      default: {
        // Absolute mode: `value` indexes as they stand, padded to a 16-bit boundary.
        const std::size_t bytes = fourBits ? (value + 1u) / 2u : value;
        if (at + bytes > codes.size()) return image.take();
        for (int i = 0; i < value; ++i) {
          const std::uint8_t byte = codes[at + static_cast<std::size_t>(fourBits ? i / 2 : i)];
          const std::uint8_t index =
              fourBits ? static_cast<std::uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte;
          image.put(index);
        }
        at += bytes + bytes % 2;
        break;
      }
    }
  }
}

}  // namespace w16
