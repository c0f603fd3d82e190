#include "tests/support/case_name.h"
#include "w16/ui/bitmap.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "tests/w16/ui/dc/dib_builder.h"

namespace {

using w16::Dib;
using w16::RGB;
using w16::testing::packedDib;
using w16::testing::putU32;

TEST(Dib, ReadsEveryBitCountWithRowPadding) {
  // Widths chosen so that each row needs padding to four bytes.
  const std::vector<w16::COLORREF> two{RGB(0, 0, 0), RGB(255, 255, 255)};
  const std::vector<w16::COLORREF> four{RGB(1, 2, 3), RGB(10, 20, 30), RGB(200, 0, 0)};
  const auto one = Dib::fromPacked(packedDib(1, 2, two, {{1, 0, 1}, {0, 1, 0}}));
  ASSERT_TRUE(one) << one.error();
  EXPECT_EQ(one->pixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(one->pixel(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(one->pixel(0, 1), RGB(0, 0, 0));

  const auto nibble = Dib::fromPacked(packedDib(4, 2, four, {{0, 1, 2}, {2, 1, 0}}));
  ASSERT_TRUE(nibble) << nibble.error();
  EXPECT_EQ(nibble->colourTable().size(), 3u);  // colours-used honoured
  EXPECT_EQ(nibble->pixel(2, 0), RGB(200, 0, 0));
  EXPECT_EQ(nibble->pixel(0, 1), RGB(200, 0, 0));

  const auto byte = Dib::fromPacked(packedDib(8, -2, four, {{0, 2}, {1, 9}}));
  ASSERT_TRUE(byte) << byte.error();
  EXPECT_TRUE(byte->topDown());
  EXPECT_EQ(byte->pixel(1, 0), RGB(200, 0, 0));
  EXPECT_EQ(byte->pixel(1, 1), RGB(0, 0, 0)) << "an index past the table is black";

  const auto direct = Dib::fromPacked(packedDib(24, 1, {}, {{RGB(9, 8, 7), RGB(1, 2, 3)}}));
  ASSERT_TRUE(direct) << direct.error();
  EXPECT_EQ(direct->pixel(0, 0), RGB(9, 8, 7));
  EXPECT_EQ(direct->pixel(1, 0), RGB(1, 2, 3));
  EXPECT_EQ(direct->pixel(2, 0), RGB(0, 0, 0)) << "outside the image";
}

// A packed header (bottom-up, `width` x `height`) with a compression and the codes behind it.
std::vector<std::uint8_t> rleDib(int bitCount, std::uint32_t compression, int width, int height,
                                 const std::vector<w16::COLORREF>& palette,
                                 const std::vector<std::uint8_t>& codes) {
  const std::vector<std::vector<std::uint32_t>> rows(1, std::vector<std::uint32_t>(1, 0));
  std::vector<std::uint8_t> bytes = packedDib(bitCount, 1, palette, rows);
  for (int i = 0; i < 4; ++i) {
    bytes[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
    bytes[8 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  bytes.resize(40 + palette.size() * 4);
  for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<std::uint8_t>(compression >> (8 * i));
  bytes.insert(bytes.end(), codes.begin(), codes.end());
  return bytes;
}

TEST(Dib, DecodesRunLengthCodes) {
  const std::vector<w16::COLORREF> palette{RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0),
                                           RGB(0, 0, 255)};
  // RLE8, 5 x 3, the bottom row first: a run of three 1s and an absolute 2, 3 (padded); end of
  // line; a delta of (1, 1) to the top row's second pixel and a run of two 3s; end of bitmap.
  const auto eight = Dib::fromPacked(
      rleDib(8, 1, 5, 3, palette, {3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 1, 2, 3, 0, 1, 9, 9}));
  ASSERT_TRUE(eight) << eight.error();
  EXPECT_EQ(eight->pixel(0, 2), RGB(255, 0, 0));
  EXPECT_EQ(eight->pixel(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(eight->pixel(3, 2), RGB(0, 255, 0));
  EXPECT_EQ(eight->pixel(4, 2), RGB(0, 0, 255));
  EXPECT_EQ(eight->pixel(0, 1), RGB(0, 0, 0)) << "skipped by the delta";
  EXPECT_EQ(eight->pixel(1, 0), RGB(0, 0, 255));
  EXPECT_EQ(eight->pixel(2, 0), RGB(0, 0, 255));
  EXPECT_EQ(eight->pixel(3, 0), RGB(0, 0, 0));

  // RLE4: a run of five alternating 1, 2; an absolute 3, 1, 2 in two bytes padded to four.
  const auto four =
      Dib::fromPacked(rleDib(4, 2, 8, 1, palette, {5, 0x12, 0, 3, 0x31, 0x20, 0, 0, 0, 1}));
  ASSERT_TRUE(four) << four.error();
  const w16::COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 0, 0), RGB(0, 255, 0),
                                    RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 255, 0)};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(four->pixel(x, 0), expected[x]) << "pixel " << x;

  // Codes past the row, past the image and cut short draw what they can.
  const auto careless = Dib::fromPacked(rleDib(8, 1, 2, 1, palette, {9, 1, 0, 2, 200, 200, 7}));
  ASSERT_TRUE(careless) << careless.error();
  EXPECT_EQ(careless->pixel(1, 0), RGB(255, 0, 0));
  // RLE4 belongs to four bits, RLE8 to eight; a compressed image is never top-down.
  EXPECT_FALSE(Dib::fromPacked(rleDib(8, 2, 2, 1, palette, {0, 1})));
  EXPECT_FALSE(Dib::fromPacked(rleDib(4, 1, 2, 1, palette, {0, 1})));
  EXPECT_FALSE(Dib::fromPacked(rleDib(8, 1, 2, -1, palette, {0, 1})));
  // A few bytes may not unpack into an image of gigabytes.
  EXPECT_FALSE(Dib::fromPacked(rleDib(8, 1, 16384, 16384, palette, {0, 1})));
}

TEST(Dib, BmpFileHonoursTheBitsOffset) {
  const auto packed = packedDib(8, 1, {RGB(0, 0, 0), RGB(0, 255, 0)}, {{1, 0}});
  std::vector<std::uint8_t> file{'B', 'M'};
  putU32(file, 0);
  putU32(file, 0);
  putU32(file, static_cast<std::uint32_t>(14 + packed.size()));  // past a 4-byte gap
  file.insert(file.end(), packed.begin(), packed.end() - 4);
  file.insert(file.end(), {0xEE, 0xEE, 0xEE, 0xEE});
  file.insert(file.end(), packed.end() - 4, packed.end());
  const auto dib = Dib::fromBmpFile(file);
  ASSERT_TRUE(dib) << dib.error();
  EXPECT_EQ(dib->pixel(0, 0), RGB(0, 255, 0));
}

// Damage applied to a good 4-bit, 3 x 2 packed DIB; each must be refused, never read past the end.
struct Damage {
  const char* name;
  std::size_t offset;  // where to write `value` (4 bytes); SIZE_MAX: truncate to `value` bytes
  std::uint32_t value;
};
void PrintTo(const Damage& value, std::ostream* out) { *out << value.name; }

class DamagedDib : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDib, IsRefused) {
  auto bytes =
      packedDib(4, 2, std::vector<w16::COLORREF>(16, RGB(1, 1, 1)), {{1, 2, 3}, {4, 5, 6}});
  const Damage& damage = GetParam();
  if (damage.offset == SIZE_MAX) {
    bytes.resize(damage.value);
  } else {
    for (int i = 0; i < 4; ++i)
      bytes[damage.offset + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(damage.value >> (8 * i));
  }
  EXPECT_FALSE(Dib::fromPacked(bytes)) << damage.name;
  std::vector<std::uint8_t> file{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  file.insert(file.end(), bytes.begin(), bytes.end());
  EXPECT_FALSE(Dib::fromBmpFile(file)) << damage.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDib,
    ::testing::Values(Damage{"empty", SIZE_MAX, 0}, Damage{"header cut", SIZE_MAX, 39},
                      Damage{"table cut", SIZE_MAX, 40 + 63},
                      Damage{"bits cut", SIZE_MAX, 40 + 64 + 7}, Damage{"core header", 0, 12},
                      Damage{"header size past end", 0, 0x7FFFFFFF}, Damage{"zero width", 4, 0},
                      Damage{"negative width", 4, 0xFFFFFFFF}, Damage{"huge height", 8, 0x40000000},
                      Damage{"most negative height", 8, 0x80000000},
                      Damage{"bit count 3", 12, 0x00030001}, Damage{"bit count 16", 12, 0x00100001},
                      Damage{"two planes", 12, 0x00040002}, Damage{"RLE8 at four bits", 16, 1},
                      Damage{"too many colours", 32, 17}),
    w16::testing::PrintedName{});

TEST(Dib, BmpFileNeedsTheSignatureAndASaneOffset) {
  auto packed = packedDib(8, 1, {RGB(0, 0, 0)}, {{0}});
  std::vector<std::uint8_t> file{'B', 'X'};
  putU32(file, 0);
  putU32(file, 0);
  putU32(file, 0);
  file.insert(file.end(), packed.begin(), packed.end());
  EXPECT_FALSE(Dib::fromBmpFile(file));
  file[1] = 'M';
  EXPECT_TRUE(Dib::fromBmpFile(file));
  file[10] = 0xFF;
  file[11] = 0xFF;  // offset past the end
  EXPECT_FALSE(Dib::fromBmpFile(file));
}

}  // namespace
