// Bitmap files of a script's objects: BMP files written by ImageMagick (4 bits, 8 bits run-length
// encoded as it writes them, 24 bits with the 40-byte and with the 124-byte header) load with the
// colours ImageMagick reads back from them; a file with the 12-byte core header, one that does
// not begin with "BM" and one that is gone fail with 10052 when the backdrop is shown; an eighth
// bitmap gives 10058.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scrx16/actions/bitmap_file.h"
#include "tests/scrx16/actions/actions_fixture.h"

namespace scrx16::testing {
namespace {

bool haveImageMagick() { return std::system("convert -version > /dev/null 2>&1") == 0; }

// What ImageMagick reads at (x, y) of the file, as a colour.
std::optional<w16::COLORREF> imageMagickPixel(const std::filesystem::path& file, int x, int y) {
  const std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
  const std::string command = "convert '" + file.string() + "' -format '%[fx:int(255*" + at +
                              ".r+0.5)] %[fx:int(255*" + at + ".g+0.5)] %[fx:int(255*" + at +
                              ".b+0.5)]' info:";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  int red = -1, green = -1, blue = -1;
  const int read = std::fscanf(pipe, "%d %d %d", &red, &green, &blue);
  ::pclose(pipe);
  if (read != 3) return std::nullopt;
  return w16::RGB(red, green, blue);
}

struct MadeBitmap {
  const char* name;
  const char* options;  // for convert, between the built-in rose picture and the file
  int bitCount;
  int compression;  // what ImageMagick chose: 0 none, 1 RLE8
};

class ImageMagickBitmap : public ActionsTest, public ::testing::WithParamInterface<MadeBitmap> {};

TEST_P(ImageMagickBitmap, LoadsWithTheColoursImageMagickReads) {
  if (!haveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is missing: install imagemagick";
  const MadeBitmap& made = GetParam();
  const auto file = root.driveC() / "S" / (std::string(made.name) + ".BMP");
  ASSERT_EQ(std::system(
                ("convert rose: " + std::string(made.options) + "'" + file.string() + "'").c_str()),
            0);
  EXPECT_EQ(readFile("S/" + std::string(made.name) + ".BMP")[30], made.compression);
  const auto dib = LoadBitmapFile(*interpreter, "C:\\S\\" + std::string(made.name) + ".BMP");
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->bitCount(), made.bitCount);
  EXPECT_EQ(dib->width(), 70);
  EXPECT_EQ(dib->height(), 46);
  for (const auto& [x, y] :
       std::array<std::pair<int, int>, 4>{{{0, 0}, {10, 10}, {35, 20}, {69, 45}}})
    EXPECT_EQ(dib->pixel(x, y), imageMagickPixel(file, x, y)) << "at " << x << ", " << y;
  EXPECT_TRUE(host->boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageMagickBitmap,
    ::testing::Values(MadeBitmap{"FOUR", "-colors 12 -type palette BMP3:", 4, 0},
                      MadeBitmap{"EIGHT", "-colors 100 -type palette BMP3:", 8, 1},
                      MadeBitmap{"TRUE", "-type truecolor BMP3:", 24, 0},
                      MadeBitmap{"TRUEV5", "-type truecolor BMP:", 24, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class BadBitmaps : public ActionsTest {
 protected:
  // SHOWBACKDROP( of a backdrop with one bitmap control naming `file`.
  Code showBackdropWith(const std::string& file) {
    return run(scriptText({
        R"(CREATEBACKDROP("B"))",
        R"(CREATECONTROL("bitmap", ")" + file + R"(", 1, 0, 0, 0, 0, 0))",
        R"(ENDOBJECT())",
        R"(SHOWBACKDROP("B"))",
    }));
  }
};

TEST_F(BadBitmaps, CoreHeaderAndForeignFilesFail) {
  if (!haveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is missing: install imagemagick";
  ASSERT_EQ(
      std::system(
          ("convert rose: BMP2:'" + (root.driveC() / "S" / "CORE.BMP").string() + "'").c_str()),
      0);
  EXPECT_EQ(readFile("S/CORE.BMP").substr(14, 1), std::string(1, '\x0C'));
  EXPECT_EQ(showBackdropWith("C:\\S\\CORE.BMP"), kErrBitmapLoadFailed);
  writeFile("S/PICTURE.BMP", "GIF89a this is no bitmap at all");
  EXPECT_EQ(showBackdropWith("C:\\S\\PICTURE.BMP"), kErrBitmapLoadFailed);
  // Only the error boxes of the two lines: the files were there.
  ASSERT_EQ(host->boxes.size(), 2u);
  EXPECT_NE(host->boxes[0].find("Failed to load the specified bitmap file!"), std::string::npos);
}

// A host whose user deletes the bitmap while the script's message box is up.
class DeletingHost : public TestHost {
 public:
  int messageBox(std::string_view text, std::string_view caption, unsigned style) override {
    std::filesystem::remove(doomed);
    return TestHost::messageBox(text, caption, style);
  }
  std::filesystem::path doomed;
};

TEST_F(BadBitmaps, AFileGoneBeforeTheShowIsNotFound) {
  DeletingHost deleting;
  deleting.doomed = root.driveC() / "S" / "GONE.BMP";
  Interpreter other(deleting);
  InstallActions(other);
  writeFile("S/GONE.BMP", "BM");
  writeFile("S/MAIN.SCR", scriptText({
                              R"(CREATEBACKDROP("B"))",
                              R"(CREATECONTROL("bitmap", "C:\S\GONE.BMP", 1, 0, 0, 0, 0, 0))",
                              R"(ENDOBJECT())",
                              R"(MESSAGEBOX("Delete it", "Test", MB_OK, 0))",
                              R"(TRAPERROR(1, 0))",
                              R"(SHOWBACKDROP("B"))",
                          }));
  EXPECT_EQ(other.RunScript("C:\\S\\MAIN.SCR"), kOk);
  ASSERT_EQ(deleting.boxes.size(), 2u);
  EXPECT_EQ(deleting.boxes[1], "Error|16|File Not Found!");
  EXPECT_EQ(other.GetVariable("ERROR"), "53");
}

TEST_F(BadBitmaps, AnEighthBitmapIsTooMany) {
  std::string bitmap = "BM";
  bitmap.resize(14, '\0');
  // A 1 x 1 bitmap of 24 bits.
  const unsigned char info[40] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24};
  bitmap.append(reinterpret_cast<const char*>(info), 40);
  bitmap.append("\x10\x20\x30\x00", 4);
  writeFile("S/ONE.BMP", bitmap);
  std::vector<std::string_view> lines{R"(CREATEBACKDROP("B"))"};
  for (int i = 0; i < 8; ++i)
    lines.push_back(R"(CREATECONTROL("bitmap", "C:\S\ONE.BMP", 1, 0, 0, 0, 0, 0))");
  lines.push_back(R"(ENDOBJECT())");
  lines.push_back(R"(SHOWBACKDROP("B"))");
  std::string script;
  for (auto line : lines) script.append(line).append("\r\n");
  EXPECT_EQ(run(script), kErrTooManyBitmaps);
}

}  // namespace
}  // namespace scrx16::testing
