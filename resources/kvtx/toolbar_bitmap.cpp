/*
 * Paints nine pictures on one palette-indexed canvas and then serialises that canvas into a 4-bit
 * BMP held in memory. Each draw function receives the x of its picture's left edge and adds it to
 * every column it uses, while y counts directly from the top of the strip. Later shapes overwrite
 * earlier ones, so the order of calls inside a picture decides what stays visible. The encoder
 * runs last, reading the canvas two pixels at a time from the bottom row up.
 */
#include "resources/kvtx/toolbar_bitmap.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace kvtx::resources {
namespace {

// The standard 16-colour palette (index: colour).
enum Colour : std::uint8_t {
  kBlack,
  kMaroon,
  kGreen,
  kOlive,
  kNavy,
  kPurple,
  kTeal,
  kSilver,
  kGrey,
  kRed,
  kLime,
  kYellow,
  kBlue,
  kFuchsia,
  kAqua,
  kWhite,
};
// Written as 0xRRGGBB and indexed by Colour, so the order here must match the enum: the canvas
// stores only the index, and the same index ends up in the file.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr int kWidth = kToolbarImageSize * kToolbarImageCount;
constexpr int kHeight = kToolbarImageSize;

// A 5 x 7 font for the few characters the pictures carry.
struct Glyph {
  char character;
  std::array<std::string_view, 7> rows;
};
// Any character used in a picture needs an entry here; text() draws nothing for others but still
// advances past them.
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
};

class Canvas {
 public:
  // Silver is therefore the background, and shapes filled with kSilver later act as an eraser.
  Canvas() { pixels_.fill(kSilver); }

  void pixel(int x, int y, Colour colour) {
    // Clips to the whole strip, not to one picture: a shape wider than its 50 columns would paint
    // into its neighbour.
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[y * kWidth + x] = colour;
  }
  void fill(int x, int y, int width, int height, Colour colour) {
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column) pixel(column, row, colour);
  }
  void frame(int x, int y, int width, int height, Colour colour) {
    line(x, y, x + width - 1, y, colour);
    line(x, y + height - 1, x + width - 1, y + height - 1, colour);
    line(x, y, x, y + height - 1, colour);
    line(x + width - 1, y, x + width - 1, y + height - 1, colour);
  }
  void line(int x0, int y0, int x1, int y1, Colour colour) {
    // Bresenham's algorithm, with dy kept negative so that one error term serves both axes and all
    // directions. Both end points are drawn. From (0,0) to (2,1) the error starts at 2 - 1 = 1 and
    // the pixels are (0,0), (1,1), (2,1).
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    for (int error = dx + dy;;) {
      pixel(x0, y0, colour);
      if (x0 == x1 && y0 == y1) break;
      // Saved before either step, because both tests must judge the same error; when both pass,
      // the move is diagonal.
      const int twice = 2 * error;
      if (twice >= dy) error += dy, x0 += sx;
      if (twice <= dx) error += dx, y0 += sy;
    }
  }
  void disc(int cx, int cy, int radius, Colour colour) {
    for (int y = -radius; y <= radius; ++y)
      for (int x = -radius; x <= radius; ++x)
        if (x * x + y * y <= radius * radius) pixel(cx + x, cy + y, colour);
  }
  void ring(int cx, int cy, int radius, Colour colour) {
    for (int y = -radius; y <= radius; ++y)
      for (int x = -radius; x <= radius; ++x) {
        const int d = x * x + y * y;
        // Keeps a band two pixels thick along the axes: radius 19 accepts 289 < d <= 361, which is
        // distances 18 and 19.
        if (d <= radius * radius && d > (radius - 2) * (radius - 2)) pixel(cx + x, cy + y, colour);
      }
  }
  void text(int x, int y, std::string_view characters, int scale, Colour colour) {
    for (const char c : characters) {
      for (const Glyph& glyph : kGlyphs) {
        if (glyph.character != c) continue;
        for (int row = 0; row < 7; ++row)
          for (int column = 0; column < 5; ++column)
            if (glyph.rows[row][column] == '#')
              fill(x + column * scale, y + row * scale, scale, scale, colour);
      }
      // Five columns plus one blank, scaled; at scale 2 the next character starts 12 pixels on.
      x += 6 * scale;
    }
  }
  // A raised box with a shadow, the common body of the device pictures.
  void device(int x, int y, int width, int height, Colour face) {
    // The shadow goes first so that the face covers all but its right and bottom edges. It reaches
    // two pixels beyond the given size, which the caller must leave free.
    fill(x + 2, y + 2, width, height, kGrey);
    fill(x, y, width, height, face);
    frame(x, y, width, height, kBlack);
  }

  // No bounds check, unlike pixel(): the caller must stay inside the strip.
  std::uint8_t at(int x, int y) const { return pixels_[y * kWidth + x]; }

 private:
  std::array<std::uint8_t, kWidth * kHeight> pixels_;
};

void drawDisplay(Canvas& c, int x) {  // Wyświetlanie: a live value on a screen
  c.device(x + 4, 8, 40, 30, kGrey);
  c.fill(x + 7, 11, 34, 24, kBlack);
  c.text(x + 9, 16, "25.0", 1, kLime);
  c.text(x + 9, 26, "mA", 1, kYellow);
  c.fill(x + 18, 40, 14, 3, kGrey);
  c.fill(x + 12, 43, 26, 3, kBlack);
}

void drawProgramming(Canvas& c, int x) {  // Programowanie: settings sent into the device
  c.device(x + 10, 26, 30, 20, kTeal);
  c.fill(x + 14, 30, 22, 4, kWhite);
  c.fill(x + 22, 4, 6, 14, kRed);
  // The arrowhead loses a pixel at each end per row, from 17 wide at y 17 to 5 wide at y 23, just
  // above the device.
  for (int i = 0; i < 7; ++i) c.line(x + 25 - 8 + i, 17 + i, x + 25 + 8 - i, 17 + i, kRed);
}

void drawCalibration(Canvas& c, int x) {  // Kalibracja: a gauge with its needle
  c.disc(x + 25, 30, 19, kWhite);
  c.ring(x + 25, 30, 19, kBlack);
  // Erases the lower half of the disc and ring, leaving a half dial; it must come after them and
  // before the base line and the digits.
  c.fill(x + 4, 31, 44, 19, kSilver);
  c.line(x + 6, 30, x + 44, 30, kBlack);
  for (int i = 0; i <= 6; ++i) {  // scale marks every 30 degrees
    const double angle = 3.14159265358979 * i / 6;
    // The minus sign makes the marks run left to right: i = 0 ends at x + 8, i = 3 points straight
    // up to y 13, i = 6 ends at x + 42.
    const int outerX = x + 25 - static_cast<int>(17 * std::cos(angle));
    const int outerY = 30 - static_cast<int>(17 * std::sin(angle));
    const int innerX = x + 25 - static_cast<int>(12 * std::cos(angle));
    const int innerY = 30 - static_cast<int>(12 * std::sin(angle));
    c.line(innerX, innerY, outerX, outerY, kBlack);
  }
  c.line(x + 25, 29, x + 36, 16, kRed);
  // A second line one column over makes the needle two pixels thick.
  c.line(x + 26, 29, x + 37, 16, kRed);
  c.disc(x + 25, 29, 3, kNavy);
  c.text(x + 18, 36, "0.0", 1, kNavy);
}

void drawPasswords(Canvas& c, int x) {  // Hasła: a key
  c.disc(x + 15, 25, 10, kYellow);
  c.ring(x + 15, 25, 10, kOlive);
  // The hole in the key is background colour painted over the disc.
  c.disc(x + 15, 25, 3, kSilver);
  c.fill(x + 24, 23, 20, 5, kYellow);
  c.frame(x + 24, 23, 20, 5, kOlive);
  c.fill(x + 36, 28, 3, 6, kOlive);
  c.fill(x + 41, 28, 3, 8, kOlive);
}

void drawInitialization(Canvas& c, int x) {  // Inicjalizacja: read what the device is
  c.disc(x + 25, 25, 20, kNavy);
  c.disc(x + 25, 25, 17, kBlue);
  c.text(x + 20, 11, "i", 2, kWhite);
}

void drawSensor(Canvas& c, int x) {  // Czujnik: a thermometer
  c.fill(x + 21, 4, 9, 34, kWhite);
  c.frame(x + 21, 4, 9, 34, kBlack);
  c.disc(x + 25, 40, 7, kRed);
  // Runs down to y 37, into the bulb whose top is at y 33, so tube and bulb join without a gap.
  c.fill(x + 24, 18, 3, 20, kRed);
  for (int y = 8; y < 36; y += 5) c.line(x + 31, y, x + 35, y, kBlack);
}

void drawOutputCurrent(Canvas& c, int x) {  // Ustaw prąd wy.: set the loop current
  c.device(x + 4, 6, 40, 38, kWhite);
  c.text(x + 8, 12, "mA", 2, kMaroon);
  c.line(x + 8, 36, x + 40, 36, kBlack);
  c.line(x + 8, 37, x + 40, 37, kBlack);
  // Vertical strokes shrink from 11 pixels at x + 34 to 3 at x + 30, giving a solid triangle
  // centred on y 36.
  for (int i = 0; i < 5; ++i) c.line(x + 34 - i, 31 + i, x + 34 - i, 41 - i, kBlack);
}

void drawChip(Canvas& c, int x, std::string_view label, Colour face) {  // RAM 0, EEPROM
  for (int i = 0; i < 6; ++i) {
    c.fill(x + 10 + i * 6, 4, 3, 6, kGrey);
    c.fill(x + 10 + i * 6, 40, 3, 6, kGrey);
  }
  c.device(x + 6, 9, 38, 31, face);
  // At scale 2 one character is 10 pixels wide and two are 22, so these offsets centre either on
  // column 25.
  c.text(x + (label.size() == 1 ? 20 : 14), 18, label, 2, kWhite);
}

void putWord(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Lowest byte first, as BMP requires; with three bytes, 0xRRGGBB comes out as B, G, R.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> toolbarBitmap() {
  Canvas canvas;
  const int s = kToolbarImageSize;
  drawDisplay(canvas, 0 * s);
  drawProgramming(canvas, 1 * s);
  drawCalibration(canvas, 2 * s);
  drawPasswords(canvas, 3 * s);
  drawInitialization(canvas, 4 * s);
  drawSensor(canvas, 5 * s);
  drawOutputCurrent(canvas, 6 * s);
  drawChip(canvas, 7 * s, "R0", kNavy);
  drawChip(canvas, 8 * s, "E", kPurple);

  // File header, info header and 16 palette entries of four bytes: 118 bytes, which is also the
  // offset of the pixels.
  constexpr std::uint32_t kHeaderSize = 14 + 40 + 16 * 4;
  // BMP rows are padded to a multiple of four bytes: 450 pixels are 1800 bits, (1800 + 31) / 32 =
  // 57 words, so 228 bytes.
  constexpr std::uint32_t kStride = (kWidth * 4 + 31) / 32 * 4;
  constexpr std::uint32_t kImageSize = kStride * kHeight;
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + kImageSize);
  out.push_back('B');
  out.push_back('M');
  putWord(out, kHeaderSize + kImageSize, 4);
  putWord(out, 0, 4);
  putWord(out, kHeaderSize, 4);
  putWord(out, 40, 4);
  putWord(out, kWidth, 4);
  putWord(out, kHeight, 4);  // positive: rows bottom-up
  putWord(out, 1, 2);
  putWord(out, 4, 2);
  putWord(out, 0, 4);  // no compression
  putWord(out, kImageSize, 4);
  putWord(out, 2835, 4);  // 72 dpi
  putWord(out, 2835, 4);
  putWord(out, 16, 4);
  // Zero here means that all palette colours count as important.
  putWord(out, 0, 4);
  for (const std::uint32_t rgb : kPalette) putWord(out, rgb, 3), out.push_back(0);  // B G R 0
  for (int y = kHeight - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < kWidth; x += 2) {
      const std::uint8_t high = canvas.at(x, y);
      // The fallback matters only for an odd width, where the last byte has no second pixel.
      const std::uint8_t low = x + 1 < kWidth ? canvas.at(x + 1, y) : 0;
      // In a 4-bit BMP the left pixel of a pair takes the high half of the byte.
      out.push_back(static_cast<std::uint8_t>((high << 4) | low));
      ++written;
    }
    // 450 pixels fill 225 bytes, so three zero bytes complete each row.
    for (; written < kStride; ++written) out.push_back(0);
  }
  return out;
}

}  // namespace kvtx::resources
