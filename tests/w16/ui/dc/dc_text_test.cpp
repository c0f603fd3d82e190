// Text: the DrawText layout with a fixed-width measure, then fonts and placement on an image.

#include <gtest/gtest.h>

#include <ostream>

#include <QImage>
#include <string>

#include "tests/support/case_name.h"
#include "w16/ui/dc_text_layout.h"
#include "w16/ui/font.h"
#include "w16/ui/qt/application.h"
#include "w16/ui/qt/qt_dc.h"

namespace {

using namespace w16;

// Every character is 10 units wide.
int tenPerCharacter(std::string_view text) { return static_cast<int>(text.size()) * 10; }

// Writes a layout as one comparable string: lines are separated by "|" and each segment is
// "[offset]text". A line without segments adds nothing, so two empty lines give just "|".
std::string joined(const std::vector<TextLine>& lines) {
  std::string result;
  for (const TextLine& line : lines) {
    // Compares addresses, not contents, so that only the first line goes without a separator even
    // when a later one has the same text.
    if (&line != &lines.front()) result += "|";
    for (const TextSegment& segment : line.segments)
      result += "[" + std::to_string(segment.offset) + "]" + segment.text;
  }
  return result;
}

// `maxWidth` matters to the word break cases and is 0 in the others; `expected` has the form that
// joined() writes.
struct LayoutCase {
  const char* text;
  unsigned format;
  int maxWidth;
  const char* expected;
};
// Shows line ends and tabs as escapes, which keeps failure messages on one line and lets the test
// names tell them apart.
void PrintTo(const LayoutCase& value, std::ostream* out) {
  for (const char* c = value.text; *c != 0; ++c)
    *out << (*c == '\n' ? "\\n" : *c == '\r' ? "\\r" : *c == '\t' ? "\\t" : std::string(1, *c));
}

// The text and the format flags: "a_tb_expand_tabs".
std::string layoutCaseName(const LayoutCase& value) {
  // Goes through PrintTo above, so the escapes become part of the name.
  std::string name = ::testing::PrintToString(value);
  // The flags are needed for unique names: "a\tb" appears once with DT_EXPANDTABS and once
  // without.
  const std::pair<unsigned, const char*> flags[] = {{DT_SINGLELINE, " single line"},
                                                    {DT_EXPANDTABS, " expand tabs"},
                                                    {DT_NOPREFIX, " no prefix"},
                                                    {DT_WORDBREAK, " word break"}};
  for (const auto& [flag, text] : flags)
    if ((value.format & flag) != 0) name += text;
  return w16::testing::caseName(name);
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, SplitsAndPlaces) {
  const LayoutCase& c = GetParam();
  // Tab stops lie 80 units apart, eight characters of 10. After "a" the text resumes at 80;
  // "12345678" already ends at 80, so its tab moves on to 160.
  EXPECT_EQ(joined(layoutText(c.text, c.format, c.maxWidth, 80, tenPerCharacter)), c.expected)
      << c.text;
}

// With a width of 100, "the quick" takes 90 and fits, while adding " brown" would make 150 and so
// starts a new line. A single word wider than the limit stays whole. Without DT_EXPANDTABS a tab
// counts as a space.
INSTANTIATE_TEST_SUITE_P(
    Formats, Layout,
    ::testing::Values(LayoutCase{"one\ntwo\r\nthree", 0, 0, "[0]one|[0]two|[0]three"},
                      LayoutCase{"one\ntwo", DT_SINGLELINE, 0, "[0]onetwo"},
                      LayoutCase{"a\tb", DT_EXPANDTABS, 0, "[0]a[80]b"},
                      LayoutCase{"12345678\tb", DT_EXPANDTABS, 0, "[0]12345678[160]b"},
                      LayoutCase{"a\tb", 0, 0, "[0]a b"},
                      LayoutCase{"&Ok && &Cancel", 0, 0, "[0]Ok & Cancel"},
                      LayoutCase{"&Ok", DT_NOPREFIX, 0, "[0]&Ok"},
                      LayoutCase{"the quick brown fox", DT_WORDBREAK, 100,
                                 "[0]the quick|[0]brown fox"},
                      LayoutCase{"unbreakableword x", DT_WORDBREAK, 50, "[0]unbreakableword|[0]x"},
                      LayoutCase{"\n", 0, 0, "|"}),
    [](const auto& info) { return layoutCaseName(info.param); });

struct FaceCase {
  const char* windows;
  FontFamily family;
  const char* installed;
};
void PrintTo(const FaceCase& value, std::ostream* out) { *out << value.windows; }

class Faces : public ::testing::TestWithParam<FaceCase> {};

// A known face name decides by itself, whatever its case or "CE" suffix; the family counts when
// the name is unknown or empty.
TEST_P(Faces, MapToInstalledLookAlikes) {
  EXPECT_EQ(lookAlikeFace(GetParam().windows, GetParam().family), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Faces,
    ::testing::Values(FaceCase{"Arial CE", FontFamily::DontCare, "Liberation Sans"},
                      FaceCase{"arial", FontFamily::DontCare, "Liberation Sans"},
                      FaceCase{"Times New Roman CE", FontFamily::DontCare, "Liberation Serif"},
                      FaceCase{"Courier New CE", FontFamily::DontCare, "Liberation Mono"},
                      FaceCase{"MS Sans Serif", FontFamily::DontCare, "Liberation Sans"},
                      FaceCase{"Nonexistent", FontFamily::Roman, "Liberation Serif"},
                      FaceCase{"Nonexistent", FontFamily::Modern, "Liberation Mono"},
                      FaceCase{"", FontFamily::Swiss, "Liberation Sans"}),
    [](const auto& info) {
      // The installed face is part of the name because "Nonexistent" occurs twice, and test names
      // must be unique.
      return w16::testing::caseName(std::string(info.param.windows) + " to " +
                                    info.param.installed);
    });

class TextOnImage : public ::testing::Test {
 protected:
  void SetUp() override { qt::ensureApplication(); }

  // The bounding box of the pixels that differ from white.
  static RECT inked(const qt::QtDC& dc) {
    const QImage& image = *dc.image();
    // Starts inside out, so the first inked pixel sets all four sides. A blank image returns this
    // box unchanged, with left beyond right.
    RECT box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        // Right and bottom are exclusive, as in any RECT: a lone pixel at x = 5 gives left 5 and
        // right 6.
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
    }
    return box;
  }
};

TEST_F(TextOnImage, PositiveHeightIsTheCellHeight) {
  auto dc = qt::QtDC::onImage({50, 50});
  for (const int height : {12, 16, 20, 40}) {
    dc->SelectFont(Font{"Arial CE", height});
    const TextMetrics metrics = dc->GetTextMetrics();
    // The font may come out one unit smaller than asked for, but never larger, so text always fits
    // the cell its caller planned.
    EXPECT_LE(metrics.height, height);
    EXPECT_GE(metrics.height, height - 1) << "cell height for " << height;
    EXPECT_EQ(metrics.ascent + metrics.descent, metrics.height);
    EXPECT_EQ(dc->GetTextExtent("sample").cy, metrics.height);
    EXPECT_GT(metrics.averageCharWidth, 0);
  }
  dc->SelectFont(Font{"Arial CE", 12, FW_BOLD});
  const int bold = dc->GetTextExtent("sample").cx;
  dc->SelectFont(Font{"Arial CE", 12});
  // Compares both weights at the same height, so the extra width can come only from the bold face.
  EXPECT_GT(bold, dc->GetTextExtent("sample").cx);
  dc->SelectFont(Font{"Courier New CE", 16});
  EXPECT_EQ(dc->GetTextExtent("iiii").cx, dc->GetTextExtent("WWWW").cx) << "monospaced";
}

TEST_F(TextOnImage, SingleLineCentredBothWaysAndCalcRect) {
  auto dc = qt::QtDC::onImage({200, 100});
  dc->SelectFont(Font{"Arial CE", 20});
  dc->SetBkMode(BackgroundMode::Transparent);
  RECT rect{0, 0, 200, 100};
  // DT_VCENTER takes effect only together with DT_SINGLELINE.
  dc->DrawText("HHHH", rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  const RECT ink = inked(*dc);
  const SIZE extent = dc->GetTextExtent("HHHH");
  // Capital H has no overhang worth a pixel: the ink is the advance box, centred.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 2.0);
  // Vertically only the cell is centred. The capitals don't fill it, so the ink has to lie within
  // the cell rather than around the middle.
  const int cellTop = (100 - extent.cy) / 2;
  EXPECT_GE(ink.top, cellTop);
  EXPECT_LE(ink.bottom, cellTop + extent.cy);

  // Starts as a 1 x 1 rectangle that DT_CALCRECT must enlarge from its top left corner, so the
  // bottom becomes 10 plus three line heights.
  RECT measured{10, 10, 11, 11};
  const int height = dc->DrawText("one\ntwo\tx\nthree", measured, DT_CALCRECT | DT_EXPANDTABS);
  EXPECT_EQ(height, 3 * extent.cy);
  EXPECT_EQ(measured.bottom, 10 + 3 * extent.cy);
  // Only a lower bound, since the line with the expanded tab may be wider than "three".
  EXPECT_GE(measured.width(), dc->GetTextExtent("three").cx);
  // `ink` was taken before the measuring call, so any pixel drawn by it outside the old box would
  // show.
  EXPECT_EQ(inked(*dc), ink) << "DT_CALCRECT draws nothing";
}

TEST_F(TextOnImage, OpaqueBackgroundAndClipping) {
  auto dc = qt::QtDC::onImage({100, 40});
  dc->SelectFont(Font{"Arial CE", 16});
  dc->SetBkColor(RGB(0, 255, 0));
  // No background mode is set here, so this relies on a new DC being opaque, as in Windows.
  dc->TextOut(5, 5, "Próg");  // UTF-8 text
  const SIZE extent = dc->GetTextExtent("Próg");
  const QRgb corner = dc.get()->image()->pixel(5, 5);
  EXPECT_EQ(corner, qRgb(0, 255, 0)) << "the cell is filled in the background colour";
  // The first column after the cell must still be white, which also ties the filled width to the
  // measured extent.
  EXPECT_EQ(dc->image()->pixel(5 + extent.cx, 5), qRgb(255, 255, 255));

  auto clipped = qt::QtDC::onImage({100, 40});
  clipped->SelectFont(Font{"Arial CE", 16});
  clipped->SetBkMode(BackgroundMode::Transparent);
  // Far too narrow for eight capitals; without DT_NOCLIP, DrawText has to cut the text at the
  // rectangle.
  RECT narrow{0, 0, 12, 40};
  clipped->DrawText("WWWWWWWW", narrow, DT_SINGLELINE);
  EXPECT_LE(inked(*clipped).right, 12);
}

}  // namespace
