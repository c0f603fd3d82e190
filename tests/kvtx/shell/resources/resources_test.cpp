#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "kvtx/shell/access_levels.h"
#include "resources/kvtx/kvtx_menu.h"
#include "resources/kvtx/kvtx_strings.h"
#include "resources/kvtx/toolbar_bitmap.h"
#include "tests/support/peer.h"

namespace kvtx::resources {
namespace {

void collect(std::span<const MenuItem> items, std::set<int>& ids) {
  for (const MenuItem& item : items) {
    if (item.id) {
      EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id " << item.id;
    }
    collect(item.items, ids);
  }
}

const MenuItem* find(std::span<const MenuItem> items, int id) {
  for (const MenuItem& item : items) {
    if (item.id == id) return &item;
    if (const MenuItem* inner = find(item.items, id)) return inner;
  }
  return nullptr;
}

TEST(KvtxMenu, CarriesEveryToolbarCommandOnceAndTheInitialMarks) {
  std::set<int> ids;
  collect(mainMenu(), ids);
  for (const int id : kvtx::toolbarCommands(kvtx::ToolbarList::Full))
    EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_FALSE(ids.count(menu_id::kNoCommand));
  for (const int id : {menu_id::kModeHart, menu_id::kFamilyKvtx})
    EXPECT_EQ(find(mainMenu(), id)->flags, unsigned{kMenuChecked}) << id;
  for (const int id : {menu_id::kRecentFirst, menu_id::kRegistersRead, menu_id::kRegistersWrite})
    EXPECT_EQ(find(mainMenu(), id)->flags, unsigned{kMenuGrayed}) << id;
  EXPECT_EQ(find(mainMenu(), menu_id::kFileOpen)->text, "&Pobierz...\tCtrl+O");
}

TEST(KvtxStrings, PromptsAndTitlesAreFoundById) {
  EXPECT_EQ(loadString(string_id::kApplicationTitle), "KVTX WIN");
  EXPECT_EQ(loadString(menu_id::kFileOpen), "Otwórz instniejący dokument");
  EXPECT_EQ(loadString(menu_id::kRecentFirst + 3), "Otwórz ten dokument");
  EXPECT_EQ(loadString(menu_id::kDisplay), "");
  EXPECT_EQ(loadString(string_id::kIndicatorScroll), "SCR");
}

// The bitmap is checked by ImageMagick, an independent reader of the BMP format.
TEST(ToolbarBitmap, IsA450By50SixteenColourBmp) {
  const std::vector<std::uint8_t> bmp = toolbarBitmap();
  ASSERT_GE(bmp.size(), 118u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp.size(), 118u + 228u * 50u);
  const std::string path = ::testing::TempDir() + "kvtx_toolbar.bmp";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  const std::string command = "identify -format '%w %h %[type]' " + path + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  const int status = ::pclose(pipe);
  if (status != 0 && !read)
    W16_PEER_MISSING() << "ImageMagick's identify is missing: scripts/install-deps.sh installs it";
  EXPECT_EQ(std::string(line).substr(0, 7), "450 50 ");
}

}  // namespace
}  // namespace kvtx::resources
