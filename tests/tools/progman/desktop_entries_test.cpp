/*
 * Checks how Program Manager items become desktop entries: first the exact text and icon header
 * for one item, then the files in a folder as groups come and go. In the second test the manager's
 * change listener calls update, so executing commands is all it takes to bring the folder up to
 * date.
 */
#include "tools/progman/desktop_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/temp_root.h"
#include "tools/progman/item_icon.h"
#include "w16/core/root.h"

namespace progman {
namespace {

namespace fs = std::filesystem;

// Collects the distinct extensions, not the names; the last check uses it to show that no other
// kind of file, such as a temporary one, is left.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(entry.path().extension().string());
  return names;
}

std::size_t countOf(const fs::path& folder, const std::string& extension) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == extension) ++count;
  return count;
}

TEST(DesktopEntries, AnEntryStartsTheItemThroughProgman) {
  Group group;
  group.content.name = "KVTX Win";
  GroupItem item;
  item.name = "KVTX 100%";
  item.command = "C:\\KVTX\\KVTX.EXE";
  // Each line has its own escaping. Backslashes are doubled in Comment, '%' is doubled in Exec,
  // where it would start a field code, and Name keeps its single '%'. Exec arguments with blanks
  // are quoted.
  EXPECT_EQ(DesktopEntries::entryText("/home/jan/my root", "/usr/bin/progman", group, item,
                                      "/icons/a.xpm"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=KVTX 100%\n"
            "Comment=KVTX Win (C:\\\\KVTX\\\\KVTX.EXE)\n"
            "Exec=env \"W16_ROOT=/home/jan/my root\" /usr/bin/progman --start \"KVTX Win\" "
            "\"KVTX 100%%\"\n"
            "Icon=/icons/a.xpm\n"
            "Terminal=false\n"
            "Categories=Utility;\n");
  const std::string xpm = DesktopEntries::iconXpm(standardProgramIcon());
  EXPECT_TRUE(
      xpm.starts_with("/* XPM */\nstatic char *icon[] = {\n\"32 32 6 1\",\n\"  c None\",\n"))
      << xpm;
}

TEST(DesktopEntries, FollowTheItemsOfTheRoot) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  const fs::path folder = root.path() / "applications";
  fs::create_directories(folder);
  std::ofstream(folder / "other.desktop") << "[Desktop Entry]\n";
  ProgramManager manager;
  manager.reload();
  DesktopEntries entries(folder);
  manager.setChangeListener([&] { entries.update(manager); });
  // A.EXE is in both groups, and each of the two items needs an entry and icon of its own.
  ASSERT_TRUE(manager.execute(
      "[CreateGroup(A)][AddItem(A.EXE)][AddItem(B.EXE)][CreateGroup(B)][AddItem(A.EXE)]"));
  EXPECT_EQ(countOf(folder, ".desktop"), 4u) << "three items and the file of someone else";
  EXPECT_EQ(countOf(folder, ".xpm"), 3u);
  ASSERT_TRUE(manager.execute("[DeleteGroup(A)]"));
  // What remains is the A.EXE of group B and other.desktop, which the entries did not create and
  // must not delete.
  EXPECT_EQ(countOf(folder, ".desktop"), 2u);
  EXPECT_EQ(countOf(folder, ".xpm"), 1u);
  EXPECT_TRUE(fs::exists(folder / "other.desktop"));
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{".desktop", ".xpm"}));
}

}  // namespace
}  // namespace progman
