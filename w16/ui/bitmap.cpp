/*
 * Turns a packed DIB, a BMP file or separate parts into a Dib and reads single pixels from it.
 * fromBmpFile and fromPacked both go through fromPackedAt, which finds the colour table and the
 * bits and passes them to fromParts, where the rows are copied or decoded. parseHeader runs at
 * both of these stages, and its limits on size and colour count are what the later arithmetic
 * rests on.
 */
#include "w16/ui/bitmap.h"

#include <limits>
#include <optional>

#include "w16/ui/bitmap_rle.h"

namespace w16 {

namespace {

// Put together byte by byte, so neither the alignment of the data nor the byte order of the
// machine matters. The caller must have checked that four bytes are there.
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) |
         (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Beyond this the image is refused: 16384 x 16384 pixels covers every screen and printer page.
constexpr std::int64_t kMaximumSide = 16384;

// What parseHeader has checked and derived: height is without its sign, which topDown keeps,
// colourCount counts 4-byte table entries and stride is the bytes of one padded row.
struct Header {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  std::size_t colourCount = 0;
  std::size_t stride = 0;
  std::uint32_t compression = BI_RGB;
};

Result<Header> parseHeader(std::span<const std::uint8_t> info) {
  if (info.size() < Dib::kInfoHeaderSize) return Error{"bitmap header is truncated"};
  const std::uint32_t headerSize = readU32(info, 0);
  if (headerSize == 12) return Error{"bitmap has an OS/2 core header"};
  // A longer header is accepted, but nothing past its first 40 bytes is read.
  if (headerSize < Dib::kInfoHeaderSize) return Error{"bitmap header size is invalid"};
  const auto width = static_cast<std::int32_t>(readU32(info, 4));
  const auto height = static_cast<std::int32_t>(readU32(info, 8));
  const std::uint16_t planes = readU16(info, 12);
  const std::uint16_t bitCount = readU16(info, 14);
  const std::uint32_t compression = readU32(info, 16);
  const std::uint32_t coloursUsed = readU32(info, 32);
  if (planes != 1) return Error{"bitmap has more than one plane"};
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
    return Error{"bitmap bit count is not 1, 4, 8 or 24"};
  if (compression != BI_RGB && !(compression == BI_RLE8 && bitCount == 8) &&
      !(compression == BI_RLE4 && bitCount == 4))
    return Error{"bitmap is compressed in a form other than RLE8 or RLE4"};
  // The codes start at the bottom row and decodeRle stores the rows in that order, which a
  // top-down image would contradict.
  if (compression != BI_RGB && height < 0) return Error{"compressed bitmap is top-down"};
  // Widened before the sign changes, as -2147483648 has no positive 32-bit counterpart.
  const std::int64_t side = height < 0 ? -static_cast<std::int64_t>(height) : height;
  if (width <= 0 || width > kMaximumSide || side == 0 || side > kMaximumSide)
    return Error{"bitmap size is out of range"};
  Header header;
  header.width = width;
  header.height = static_cast<int>(side);
  header.topDown = height < 0;
  header.bitCount = bitCount;
  if (bitCount != 24) {
    const std::size_t full = std::size_t{1} << bitCount;
    if (coloursUsed > full) return Error{"bitmap colour table is too large"};
    // A count of 0 at 4 bits means 1 << 4 = 16 entries.
    header.colourCount = coloursUsed == 0 ? full : coloursUsed;
  } else if (coloursUsed > 256) {
    return Error{"bitmap colour table is too large"};
  } else {
    header.colourCount = coloursUsed;  // an optional table, not used for 24-bit pixels
  }
  // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, so 16
  // bytes.
  header.stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
  header.compression = compression;
  return header;
}

}  // namespace

// The table and the bits may be longer than the header calls for; the excess is ignored.
Result<Dib> Dib::fromParts(std::span<const std::uint8_t> infoHeader,
                           std::span<const std::uint8_t> colourTable,
                           std::span<const std::uint8_t> bits) {
  auto header = parseHeader(infoHeader);
  if (!header) return Error{header.error()};
  if (colourTable.size() < header->colourCount * 4)
    return Error{"bitmap colour table is truncated"};
  // At most 49152 bytes by 16384 rows, 805306368 in all, so the product cannot overflow even in 32
  // bits.
  const std::size_t imageSize = header->stride * static_cast<std::size_t>(header->height);
  std::vector<std::uint8_t> rows;
  if (header->compression != BI_RGB) {
    auto decoded =
        decodeRle(bits, header->compression, header->width, header->height, header->stride);
    if (!decoded) return Error{decoded.error()};
    rows = std::move(decoded).value();
  } else {
    if (bits.size() < imageSize) return Error{"bitmap bits are truncated"};
    rows.assign(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(imageSize));
  }

  Dib dib;
  dib.width_ = header->width;
  dib.height_ = header->height;
  dib.topDown_ = header->topDown;
  dib.bitCount_ = header->bitCount;
  dib.stride_ = header->stride;
  dib.colours_.reserve(header->colourCount);
  for (std::size_t i = 0; i < header->colourCount; ++i) {
    // RGBQUAD: blue, green, red, reserved.
    dib.colours_.push_back(RGB(colourTable[i * 4 + 2], colourTable[i * 4 + 1], colourTable[i * 4]));
  }
  dib.bits_ = std::move(rows);
  return dib;
}

namespace {

// A packed DIB whose bits start at `bitsStart` (counted from the header), or right after the
// colour table when none is given.
Result<Dib> fromPackedAt(std::span<const std::uint8_t> packed,
                         std::optional<std::size_t> bitsStart) {
  auto header = parseHeader(packed);
  if (!header) return Error{header.error()};
  const std::size_t headerSize = readU32(packed, 0);
  // The size comes from the data itself. Checking it first keeps the subtraction below from
  // wrapping round.
  if (headerSize > packed.size()) return Error{"bitmap header is truncated"};
  const std::size_t tableSize = header->colourCount * 4;
  if (packed.size() - headerSize < tableSize) return Error{"bitmap colour table is truncated"};
  const std::size_t bits = bitsStart.value_or(headerSize + tableSize);
  if (bits > packed.size()) return Error{"bitmap bits offset is out of range"};
  return Dib::fromParts(packed.first(Dib::kInfoHeaderSize), packed.subspan(headerSize, tableSize),
                        packed.subspan(bits));
}

}  // namespace

Result<Dib> Dib::fromPacked(std::span<const std::uint8_t> bytes) {
  return fromPackedAt(bytes, std::nullopt);
}

Result<Dib> Dib::fromBmpFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderSize) return Error{"bitmap file header is truncated"};
  if (bytes[0] != 'B' || bytes[1] != 'M') return Error{"not a bitmap file"};
  // The offset of the bits from the start of the file; 0 means they follow the colour table.
  const std::uint32_t bitsOffset = readU32(bytes, 10);
  if (bitsOffset != 0 && bitsOffset < kFileHeaderSize)
    return Error{"bitmap bits offset is out of range"};
  // The offset counts from the start of the file, fromPackedAt from the info header: 1078 in the
  // file becomes 1064 here. The check above keeps the subtraction from going below zero.
  return fromPackedAt(
      bytes.subspan(kFileHeaderSize),
      bitsOffset == 0 ? std::nullopt : std::optional<std::size_t>(bitsOffset - kFileHeaderSize));
}

COLORREF Dib::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return RGB(0, 0, 0);
  // Bottom-up rows are stored last line first: in an image 100 high, y = 0 is row 99.
  const std::size_t row = static_cast<std::size_t>(topDown_ ? y : height_ - 1 - y);
  const std::uint8_t* line = bits_.data() + row * stride_;
  const auto column = static_cast<std::size_t>(x);
  std::size_t index = 0;
  switch (bitCount_) {
    case 24: {
      const std::uint8_t* p = line + column * 3;
      return RGB(p[2], p[1], p[0]);
    }
    case 8:
      index = line[column];
      break;
    case 4:
      // The left pixel of each pair sits in the high four bits.
      index = (line[column / 2] >> ((column % 2 == 0) ? 4 : 0)) & 0x0F;
      break;
    case 1:
      // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
      index = (line[column / 8] >> (7 - column % 8)) & 0x01;
      break;
    default:
      return RGB(0, 0, 0);
  }
  return index < colours_.size() ? colours_[index] : RGB(0, 0, 0);
}

}  // namespace w16
