/*
 * Checks how font files are recognised and how added font resources are counted, using font files
 * built in memory. The byte helpers assemble minimal TrueType, collection and NE images that carry
 * just headers and tables, with no glyph data. The first test passes those images straight to the
 * inspector, whole and then cut short. The second writes a module under a temporary root and
 * follows its usage count through adds and removes, so its calls depend on their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_root.h"
#include "w16/core/font_file.h"
#include "w16/core/font_resources.h"
#include "w16/core/root.h"

namespace {

// High byte first, so 0x1234 gives 12 34; bits above the low sixteen are dropped.
std::string big16(unsigned value) {
  return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}
std::string big32(unsigned value) { return big16(value >> 16) + big16(value & 0xFFFF); }
std::string little16(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// A TrueType offset table with `tables` table records.
std::string trueType(unsigned tables) {
  // Zero runs are built by count because a string literal would end at its first null. The header
  // takes 12 bytes and each record 16, so one table gives 28 bytes.
  std::string font = big32(0x00010000) + big16(tables) + std::string(6, '\0');
  for (unsigned i = 0; i < tables; ++i) font += "cmap" + std::string(12, '\0');
  return font;
}

std::string collection(unsigned fonts) {
  std::string file = "ttcf" + big32(0x00010000) + big32(fonts);
  // Offsets count from the start of the file, past the 12-byte header and the offset list: three
  // fonts start at 24, 52 and 80.
  const std::size_t first = file.size() + 4 * fonts;
  for (unsigned i = 0; i < fonts; ++i)
    file += big32(static_cast<unsigned>(first + i * trueType(1).size()));
  for (unsigned i = 0; i < fonts; ++i) file += trueType(1);
  return file;
}

// An NE module whose resource table lists `fonts` font resources (and one icon).
std::string fontModule(unsigned fonts) {
  std::string mz(64, '\0');
  mz[0] = 'M';
  mz[1] = 'Z';
  // The NE header follows the 64-byte MZ header directly.
  mz[0x3C] = 64;
  std::string ne(64, '\0');
  ne[0] = 'N';
  ne[1] = 'E';
  // This offset is relative to the NE header, so the resource table begins at file byte 128.
  ne[0x24] = 64;
  // The icon block comes first, so a reader must step over its 12-byte entry to reach the fonts.
  std::string table = little16(4) + little16(0x8003) + little16(1) + std::string(4, '\0') +
                      std::string(12, '\0') + little16(0x8008) + little16(fonts) +
                      std::string(4, '\0') + std::string(12 * fonts, '\0') + little16(0);
  return mz + ne + table;
}

w16::FontFileContents inspect(const std::string& bytes) {
  return w16::inspectFontFile(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(FontFile, FindsTheFontsOfEachKindAndNothingElse) {
  const struct {
    std::string name;
    std::string bytes;
    w16::FontFileKind kind;
    int fonts;
  } cases[] = {
      {"TrueType", trueType(3), w16::FontFileKind::TrueType, 1},
      {"'true' tag", "true" + trueType(1).substr(4), w16::FontFileKind::TrueType, 1},
      {"collection", collection(3), w16::FontFileKind::TrueType, 3},
      {"font resources", fontModule(4), w16::FontFileKind::FontResources, 4},
      {"module without fonts", fontModule(0), w16::FontFileKind::None, 0},
      {"no tables", trueType(0), w16::FontFileKind::None, 0},
      {"OpenType CFF", "OTTO" + trueType(1).substr(4), w16::FontFileKind::None, 0},
      {"text", "Not a font at all", w16::FontFileKind::None, 0},
      {"empty", "", w16::FontFileKind::None, 0},
  };
  // The empty case makes no cuts: adding 1 to the length avoids subtracting from an unsigned size
  // of 0, which would wrap.
  for (const auto& c : cases) {
    const auto contents = inspect(c.bytes);
    EXPECT_EQ(contents.kind, c.kind) << c.name;
    EXPECT_EQ(contents.fonts, c.fonts) << c.name;
    // Cut anywhere, the file holds no font (and is read within its bytes).
    for (std::size_t length = 0; length + 1 < c.bytes.size(); ++length)
      EXPECT_EQ(inspect(c.bytes.substr(0, length)).fonts, 0) << c.name << " cut to " << length;
  }
}

TEST(FontResources, UsesAreCountedUntilTheLastIsRemoved) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  // The temporary stream closes at the end of the statement, so the module is fully written before
  // it is added.
  std::ofstream(root.driveC() / "WINDOWS" / "SYSTEM" / "KVTX.FON", std::ios::binary)
      << fontModule(2);
  std::ofstream(root.driveC() / "WINDOWS" / "README.TXT") << "text";
  EXPECT_EQ(w16::AddFontResource("C:\\WINDOWS\\SYSTEM\\KVTX.FON"), 2);
  // Another spelling of the same path raises the usage to 2 instead of adding a second entry.
  EXPECT_EQ(w16::AddFontResource("c:\\windows\\system\\kvtx.fon"), 2);
  EXPECT_EQ(w16::AddFontResource("C:\\WINDOWS\\README.TXT"), 0);
  EXPECT_EQ(w16::AddFontResource("C:\\WINDOWS\\MISSING.FON"), 0);
  ASSERT_EQ(w16::addedFonts().size(), 1u);
  EXPECT_EQ(w16::addedFonts()[0].fonts, 2);
  EXPECT_EQ(w16::addedFonts()[0].usage, 2);
  EXPECT_TRUE(w16::RemoveFontResource("C:\\WINDOWS\\SYSTEM\\KVTX.FON"));
  EXPECT_TRUE(w16::RemoveFontResource("C:\\WINDOWS\\SYSTEM\\KVTX.FON"));
  EXPECT_FALSE(w16::RemoveFontResource("C:\\WINDOWS\\SYSTEM\\KVTX.FON"));
  EXPECT_FALSE(w16::RemoveFontResource("C:\\WINDOWS\\README.TXT"));
  EXPECT_TRUE(w16::addedFonts().empty());
}

}  // namespace
