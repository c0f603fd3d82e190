// Paints into images through the Qt DC and checks the pixels.

#include <gtest/gtest.h>

#include <ostream>

#include <QImage>
#include <string>

#include "tests/w16/ui/dc/dib_builder.h"
#include "w16/ui/dc.h"
#include "w16/ui/qt/application.h"
#include "w16/ui/qt/qt_dc.h"

namespace {

using namespace w16;
using w16::qt::QtDC;

class Paint : public ::testing::Test {
 protected:
  void SetUp() override { w16::qt::ensureApplication(); }

  // Rebuilds the pixel as a COLORREF, because QRgb orders the channels differently and carries
  // alpha; only then can it be compared with RGB() values.
  static COLORREF at(const QtDC& dc, int x, int y) {
    const QRgb pixel = dc.image()->pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
  }

  static std::string describe(COLORREF colour) {
    return "RGB(" + std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) +
           "," + std::to_string(GetBValue(colour)) + ")";
  }
};

// The backdrop's gradient: bands of height / 256 + 1 pixels, blue falling by one per band.
TEST_F(Paint, VerticalGradientOfBands) {
  constexpr int kWidth = 40;
  constexpr int kHeight = 600;
  auto dc = QtDC::onImage({kWidth, kHeight}, RGB(255, 0, 255));
  // The integer division gives 600 / 256 + 1 = 2 + 1 = 3 pixels per band.
  const int band = kHeight / 256 + 1;
  int blue = 255;
  // The bound is inclusive, so a last band starts at row 600, just below the image, and has to be
  // cut off by the DC without harm.
  for (int top = 0; top <= kHeight; top += band, --blue)
    dc->FillRect(RECT{0, top, kWidth, top + band}, solidBrush(RGB(0, 0, blue)));
  ASSERT_EQ(band, 3);
  for (int y = 0; y < kHeight; ++y) {
    // y / 3 is the index of the band holding the row: row 599 lies in band 199, so its blue is 255
    // - 199 = 56.
    const COLORREF expected = RGB(0, 0, 255 - y / 3);
    ASSERT_EQ(at(*dc, 0, y), expected) << "y " << y << ": " << describe(at(*dc, 0, y));
    // The last column is checked too, since the rectangle's right edge is kWidth itself and is
    // excluded.
    ASSERT_EQ(at(*dc, kWidth - 1, y), expected) << "y " << y;
  }
  EXPECT_EQ(at(*dc, 0, 599), RGB(0, 0, 56));
}

// The printout's page: a 12000 x 18000 (or 18000 x 12000) logical page mapped onto 90 % of the
// printable area, framed with a dark-red pen and a quarter filled.
struct PageCase {
  const char* name;
  SIZE device;
  SIZE logical;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase; without it a failure prints the raw bytes.
void PrintTo(const PageCase& value, std::ostream* out) { *out << value.name; }

// Uses WithParamInterface rather than TestWithParam, because Paint already derives from Test and a
// second Test base would be ambiguous.
class AnisotropicPage : public Paint, public ::testing::WithParamInterface<PageCase> {};

TEST_P(AnisotropicPage, MapsThePageOntoTheArea) {
  const PageCase& page = GetParam();
  auto dc = QtDC::onImage(page.device);
  // Portrait gives an area of 360 x 540 at (20, 30). That is 360 / 12000 = 0.03 pixels per logical
  // unit, and 540 / 18000 is the same, so both axes scale alike.
  const int width = page.device.cx * 9 / 10;
  const int height = page.device.cy * 9 / 10;
  const int left = page.device.cx / 20;
  const int top = page.device.cy / 20;
  // Has to come before the extents: under Windows rules the text mode ignores calls that set them.
  dc->SetMapMode(MapMode::Anisotropic);
  dc->SetWindowExt(page.logical.cx, page.logical.cy);
  dc->SetViewportExt(width, height);
  dc->SetViewportOrg(left, top);
  // Ten logical units are only 0.3 pixels here, yet the checks below expect the frame to show, so
  // a thin pen must not vanish.
  dc->SelectPen(solidPen(10, RGB(128, 0, 0)));
  // Without the null brush, Rectangle would also fill the inside, which is expected to stay white.
  dc->SelectBrush(Brush{BrushStyle::Null});
  dc->Rectangle(0, 0, page.logical.cx, page.logical.cy);
  // In portrait the logical corner (6000, 9000) lands on pixel (200, 300), and the excluded far
  // corner (12000, 18000) on (380, 570).
  dc->FillRect(RECT{page.logical.cx / 2, page.logical.cy / 2, page.logical.cx, page.logical.cy},
               solidBrush(RGB(0, 255, 0)));

  const COLORREF frame = RGB(128, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  EXPECT_EQ(at(*dc, left, top), frame) << describe(at(*dc, left, top));
  EXPECT_EQ(at(*dc, left + width - 1, top), frame);
  EXPECT_EQ(at(*dc, left, top + height / 3), frame);
  EXPECT_EQ(at(*dc, left - 1, top - 1), white) << "nothing outside the page";
  EXPECT_EQ(at(*dc, left + width / 4, top + height / 4), white) << "a frame, not a fill";
  // The quarter: from the page's centre to the right and bottom edges, edges excluded.
  EXPECT_EQ(at(*dc, left + width / 2, top + height / 2), RGB(0, 255, 0));
  EXPECT_EQ(at(*dc, left + width / 2 - 1, top + height / 2 - 1), white);
  // The fill was drawn after the frame, so it covers the frame's bottom right corner: pixel (379,
  // 569) is green, not dark red.
  EXPECT_EQ(at(*dc, left + width - 1, top + height - 1), RGB(0, 255, 0));
  EXPECT_EQ(at(*dc, left + width, top + height), white);
  // Logical sizes come back from device sizes.
  EXPECT_EQ(dc->DPtoLP(POINT{left + width, top + height}),
            (POINT{page.logical.cx, page.logical.cy}));
}

INSTANTIATE_TEST_SUITE_P(Orientations, AnisotropicPage,
                         ::testing::Values(PageCase{"portrait", {400, 600}, {12000, 18000}},
                                           PageCase{"landscape", {600, 400}, {18000, 12000}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy gauge's text: drawn into a memory bitmap (black background, the complement of the
// done colour) and inverted onto a bar that is half done, half rest.
TEST_F(Paint, SrcInvertTextOverTwoColourBar) {
  constexpr int kWidth = 200;
  constexpr int kHeight = 24;
  const COLORREF done = RGB(0, 0, 255);
  const COLORREF rest = RGB(255, 255, 255);
  auto dc = QtDC::onImage({kWidth, kHeight}, RGB(0, 0, 0));
  // Builds the bar from one vertical line per column. LineTo leaves out its end point, so aiming
  // at kHeight reaches the last row, 23.
  for (int x = 0; x < kWidth; ++x) {
    dc->SelectPen(solidPen(1, x < kWidth / 2 ? done : rest));
    dc->MoveTo(x, 0);
    dc->LineTo(x, kHeight);
  }
  const std::string text = "50%";
  dc->SelectFont(Font{"Arial CE", 16});
  const SIZE extent = dc->GetTextExtent(text);
  auto memory = dc->CreateCompatibleDC(extent);
  // The same font as on the target, so the text matches the extent that was measured there and
  // that sizes this bitmap.
  memory->SelectFont(Font{"Arial CE", 16});
  memory->SetBkColor(RGB(0, 0, 0));
  // The complement of blue is yellow (255, 255, 0). XORed over blue it gives white, over white it
  // gives blue, and the black background changes nothing. The trick depends on the rest colour
  // being white.
  memory->SetTextColor(RGB(255 - GetRValue(done), 255 - GetGValue(done), 255 - GetBValue(done)));
  memory->TextOut(0, 0, text);
  const int left = (kWidth - extent.cx) / 2;
  const int top = (kHeight - extent.cy) / 2;
  ASSERT_TRUE(dc->BitBlt(left, top, extent.cx, extent.cy, *memory, 0, 0, SRCINVERT));

  int restOverDone = 0;
  int doneOverRest = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF pixel = at(*dc, x, y);
      // Also rules out smoothed glyph edges: a blended text pixel would leave a third colour after
      // the XOR.
      ASSERT_TRUE(pixel == done || pixel == rest) << x << "," << y << " " << describe(pixel);
      const bool inText = x >= left && x < left + extent.cx && y >= top && y < top + extent.cy;
      if (!inText) {
        ASSERT_EQ(pixel, x < kWidth / 2 ? done : rest) << "untouched outside the text";
        continue;
      }
      if (x < kWidth / 2 && pixel == rest) ++restOverDone;
      if (x >= kWidth / 2 && pixel == done) ++doneOverRest;
    }
  }
  // A lower bound instead of an exact count, so the test doesn't depend on the precise glyph
  // shapes.
  EXPECT_GT(restOverDone, 10) << "text shows in the rest colour over the done part";
  EXPECT_GT(doneOverRest, 10) << "text shows in the done colour over the rest";
}

// A 4-bit and an 8-bit bitmap drawn unscaled at a position, and one stretched.
TEST_F(Paint, DibsUnscaledAtAPositionAndStretched) {
  std::vector<COLORREF> palette;
  // Sixteen distinct colours, so a wrong index shows up as a wrong pixel. Each red is a multiple
  // of 16, so none equals the background's red of 1.
  for (int i = 0; i < 16; ++i) palette.push_back(RGB(i * 16, 255 - i * 16, i * 8));
  // 5 x 3, bottom-up, 4 bits: a row needs padding (5 nibbles -> 4 bytes).
  const std::vector<std::vector<std::uint32_t>> nibbles{
      {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 14}};
  // The positive height stores the rows bottom-up, while `nibbles` lists them top first; the loop
  // below can therefore index it directly, and a missed flip would fail.
  const auto four = Dib::fromPacked(w16::testing::packedDib(4, 3, palette, nibbles));
  ASSERT_TRUE(four) << four.error();
  // 3 x 2, top-down, 8 bits.
  const std::vector<std::vector<std::uint32_t>> bytes{{15, 3, 0}, {7, 7, 1}};
  const auto eight = Dib::fromPacked(w16::testing::packedDib(8, -2, palette, bytes));
  ASSERT_TRUE(eight) << eight.error();

  const COLORREF background = RGB(1, 2, 3);
  auto dc = QtDC::onImage({64, 48}, background);
  dc->SetDIBitsToDevice(10, 20, *four);
  dc->SetDIBitsToDevice(30, 5, *eight);
  dc->StretchDIBits(40, 30, 6, 4, *eight);

  // Runs one pixel beyond the bitmap on each side, to prove that neither the row padding nor a
  // shifted origin touches the background.
  for (int y = -1; y <= 3; ++y) {
    for (int x = -1; x <= 5; ++x) {
      // Also guards the lookup below, which would otherwise index the rows with -1 or past their
      // end.
      const bool inside = x >= 0 && x < 5 && y >= 0 && y < 3;
      const COLORREF expected =
          inside ? palette[nibbles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]]
                 : background;
      EXPECT_EQ(at(*dc, 10 + x, 20 + y), expected) << "4-bit " << x << "," << y;
    }
  }
  for (int y = -1; y <= 2; ++y) {
    for (int x = -1; x <= 3; ++x) {
      const bool inside = x >= 0 && x < 3 && y >= 0 && y < 2;
      const COLORREF expected =
          inside ? palette[bytes[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]]
                 : background;
      EXPECT_EQ(at(*dc, 30 + x, 5 + y), expected) << "8-bit " << x << "," << y;
    }
  }
  // Stretched 2 x 2: every source pixel becomes a 2 x 2 block.
  EXPECT_EQ(at(*dc, 40, 30), palette[15]);
  EXPECT_EQ(at(*dc, 41, 31), palette[15]);
  // Maps back to source column (45 - 40) / 2 = 2 and row (33 - 30) / 2 = 1, which holds index 1.
  EXPECT_EQ(at(*dc, 45, 33), palette[1]);
  EXPECT_EQ(at(*dc, 46, 33), background);
}

// Windows rules: lines leave out their end point, rectangles their right and bottom edges.
TEST_F(Paint, LinesAndRectanglesExcludeTheirEnds) {
  auto dc = QtDC::onImage({30, 30});
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  dc->SelectPen(solidPen(1, red));
  dc->MoveTo(2, 2);
  dc->LineTo(8, 2);
  EXPECT_EQ(at(*dc, 2, 2), red);
  EXPECT_EQ(at(*dc, 7, 2), red);
  EXPECT_EQ(at(*dc, 8, 2), white);
  // The position moves to the end point although that pixel isn't drawn; the next line starts
  // there and fills it.
  EXPECT_EQ(dc->GetCurrentPosition(), (POINT{8, 2}));
  dc->LineTo(8, 0);  // upwards
  EXPECT_EQ(at(*dc, 8, 2), red);
  EXPECT_EQ(at(*dc, 8, 1), red);
  EXPECT_EQ(at(*dc, 8, 0), white);

  dc->SelectBrush(solidBrush(RGB(0, 0, 255)));
  // The pen draws the outline and the brush the inside. With 20 excluded, the last outlined row
  // and column are 19.
  dc->Rectangle(10, 10, 20, 20);
  EXPECT_EQ(at(*dc, 10, 10), red);
  EXPECT_EQ(at(*dc, 19, 19), red);
  EXPECT_EQ(at(*dc, 15, 15), RGB(0, 0, 255));
  EXPECT_EQ(at(*dc, 20, 20), white);

  // The frame takes its colour from the brush, not the selected pen, and leaves the inside alone.
  // It covers 22 to 25.
  dc->FrameRect(RECT{22, 22, 26, 26}, solidBrush(RGB(0, 128, 0)));
  EXPECT_EQ(at(*dc, 22, 25), RGB(0, 128, 0));
  EXPECT_EQ(at(*dc, 25, 22), RGB(0, 128, 0));
  EXPECT_EQ(at(*dc, 23, 23), white);
  EXPECT_EQ(at(*dc, 26, 26), white);
}

TEST_F(Paint, TrueColourWithoutAPalette) {
  auto dc = QtDC::onImage({10, 10});
  EXPECT_EQ(dc->GetDeviceCaps(SIZEPALETTE), 0);
  // Windows reports -1 when a device has more colours than a palette of 8 bits can count.
  EXPECT_EQ(dc->GetDeviceCaps(NUMCOLORS), -1);
  EXPECT_EQ(dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_NE(dc->GetDeviceCaps(RASTERCAPS) & RC_STRETCHDIB, 0);
  // The product is checked because a device may spread its colour depth over several planes.
  EXPECT_EQ(dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES), 32);
  // SelectPalette returns the palette selected before, and here there was none.
  EXPECT_EQ(dc->SelectPalette(Palette{{RGB(1, 2, 3)}}, true).entries.size(), 0u);
  EXPECT_EQ(dc->RealizePalette(), 0);
}

TEST_F(Paint, SaveAndRestoreTheWholeState) {
  auto dc = QtDC::onImage({10, 10});
  const int saved = dc->SaveDC();
  dc->SetMapMode(MapMode::Anisotropic);
  dc->SetWindowExt(10, 10);
  dc->SetViewportExt(20, 20);
  dc->SelectPen(solidPen(3, RGB(1, 1, 1)));
  dc->SetTextColor(RGB(9, 9, 9));
  EXPECT_TRUE(dc->RestoreDC(saved));
  EXPECT_EQ(dc->GetMapMode(), MapMode::Text);
  EXPECT_EQ(dc->currentPen(), Pen{});
  EXPECT_EQ(dc->GetTextColor(), RGB(0, 0, 0));
  // -1 asks for the most recently saved state; the restore above already used up the only one.
  EXPECT_FALSE(dc->RestoreDC(-1)) << "nothing left to restore";
}

}  // namespace
