/*
 * Checks the recent-file list alone, without a frame: paths are added in memory, written to and
 * read from a profile under a temporary root, and shown in a menu in place of a grayed
 * placeholder. Saving and updating the menu are separate calls, so a change to the list shows in
 * neither until its call is made.
 */
#include "w16/ui/frame_recent_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_root.h"
#include "w16/core/profile.h"

namespace {

using namespace w16;

MenuTemplate fileMenu() {
  return MenuTemplate{{{"&Dane konfiguracyjne",
                        0,
                        MF_POPUP,
                        {{"&Nowe\tCtrl+N", 57600, 0},
                         {"Poprzednie", ID_FILE_MRU_FILE1, MF_GRAYED},
                         {"&Wyjście", 57665, 0}}}}};
}

// Flattens the first popup to its texts and marks grayed items; the menu must have that popup.
std::vector<std::string> texts(const Menu& menu) {
  std::vector<std::string> result;
  for (const auto& item : menu.popup(0)->items)
    result.push_back(item.text + (item.grayed ? " (grayed)" : ""));
  return result;
}

TEST(RecentFiles, FourEntriesNewestFirstKeptInTheProfile) {
  w16::testing::TempRoot root;
  RecentFileList list("KVTX.INI");
  // The fifth path pushes out A.PRG, leaving E, D, C, B before the next add.
  for (const char* path : {"C:\\A.PRG", "C:\\B.PRG", "C:\\C.PRG", "C:\\D.PRG", "C:\\E.PRG"})
    list.add(path);
  list.add("c:\\c.prg");  // the same file in other letters moves up, written as now given
  EXPECT_EQ(list.entries(),
            (std::vector<std::string>{"c:\\c.prg", "C:\\E.PRG", "C:\\D.PRG", "C:\\B.PRG"}));
  list.save();
  EXPECT_EQ(GetPrivateProfileString("Recent File List", "File1", "", 260, "KVTX.INI"), "c:\\c.prg");
  EXPECT_EQ(GetPrivateProfileString("Recent File List", "File4", "", 260, "KVTX.INI"), "C:\\B.PRG");

  RecentFileList again("KVTX.INI");
  again.load();
  EXPECT_EQ(again.entries(), list.entries());
  EXPECT_EQ(again.fileForCommand(ID_FILE_MRU_FILE1 + 1), "C:\\E.PRG");
  // Four entries answer to offsets 0 to 3; the next command id belongs to no file.
  EXPECT_EQ(again.fileForCommand(ID_FILE_MRU_FILE1 + 4), std::nullopt);

  again.remove(0);
  // Indexes shift after each removal, so this takes the second entry and leaves two.
  again.remove(0);
  again.save();
  EXPECT_EQ(GetPrivateProfileString("Recent File List", "File3", "none", 260, "KVTX.INI"), "none")
      << "a shorter list leaves no stale keys";
}

TEST(RecentFiles, MenuShowsEntriesOrTheGrayedPlaceholder) {
  w16::testing::TempRoot root;
  Menu menu(fileMenu());
  RecentFileList list("KVTX.INI");
  list.updateMenu(menu);
  EXPECT_EQ(texts(menu),
            (std::vector<std::string>{"&Nowe\tCtrl+N", "Poprzednie (grayed)", "&Wyjście"}));
  list.add("C:\\A.PRG");
  // Too long for the menu, so the middle folders are shortened to dots while the entry keeps the
  // full path.
  list.add("C:\\PROGRAMY\\KVTX\\DANE\\POMIARY\\PIEC1.PRG");
  list.updateMenu(menu);
  EXPECT_EQ(texts(menu), (std::vector<std::string>{"&Nowe\tCtrl+N", "&1 C:\\...\\PIEC1.PRG",
                                                   "&2 C:\\A.PRG", "&Wyjście"}));
  list.remove(0);
  list.remove(0);
  // An emptied list brings back the placeholder's own text and gray state.
  list.updateMenu(menu);
  EXPECT_EQ(texts(menu),
            (std::vector<std::string>{"&Nowe\tCtrl+N", "Poprzednie (grayed)", "&Wyjście"}));
}

}  // namespace
