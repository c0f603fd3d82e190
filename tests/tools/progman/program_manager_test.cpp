/*
 * Drives ProgramManager with execute strings and checks what ends up on disk, in PROGMAN.INI and
 * the group files, under a temporary root. Most expectations are listings from a second manager
 * that has just loaded, so they show saved state and not what the first one remembers. The active
 * group carries over from one execute call to the next, which lets a test create a group in one
 * string and fill it in another.
 */
#include "tools/progman/program_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_root.h"
#include "w16/core/root.h"

namespace progman {
namespace {

namespace fs = std::filesystem;

class ProgramManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root has to be in place before reload, which reads PROGMAN.INI and the group files from
    // it.
    ASSERT_TRUE(w16::ensureRoot());
    manager.reload();
  }
  fs::path windows() const { return root.driveC() / "WINDOWS"; }
  std::string progmanIni() const {
    std::ifstream in(windows() / "PROGMAN.INI", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What another Program Manager started now would show.
  std::string listedAfresh() const {
    // A new object knows nothing but the files. Its listing therefore has no "active" mark, which
    // belongs to the running manager.
    ProgramManager fresh;
    fresh.reload();
    return listGroups(fresh);
  }

  // Declared before the manager, so it is constructed first and outlives it.
  w16::testing::TempRoot root;
  ProgramManager manager;
};

TEST_F(ProgramManagerTest, GroupsAndItemsAreWrittenAsTheyChange) {
  ASSERT_TRUE(manager.execute(R"([CreateGroup("KVTX Win")][ShowGroup("KVTX Win",1)])"));
  // The arguments are command, name, icon path, icon index, x, y, directory, hot key and minimise.
  // A position of -1,-1 asks for a free place: this item gets 20,8 and the next one 95,8. X brings
  // its own 200,40.
  ASSERT_TRUE(manager.execute(
      R"([AddItem(C:\KVTX\KVTX.EXE,"KVTX Win",C:\KVTX\KVTX.EXE,2,-1,-1,C:\KVTX,1601,1)])"));
  // Without a name argument, the item is named after its program: NOTEPAD.EXE gives NOTEPAD.
  ASSERT_TRUE(
      manager.execute(R"([AddItem(NOTEPAD.EXE C:\KVTX\README.TXT)][AddItem(X.EXE,X,,,200,40)])"));
  EXPECT_EQ(listedAfresh(),
            "Group1=C:\\WINDOWS\\KVTXWIN.GRP: \"KVTX Win\", show 1\n"
            "  \"KVTX Win\": C:\\KVTX\\KVTX.EXE; icon C:\\KVTX\\KVTX.EXE,2; directory C:\\KVTX; "
            "hot key 1601; minimised; at 20,8\n"
            "  \"NOTEPAD\": NOTEPAD.EXE C:\\KVTX\\README.TXT; icon ,0; at 95,8\n"
            "  \"X\": X.EXE; icon ,0; at 200,40\n");
  EXPECT_EQ(progmanIni(),
            "[Groups]\r\nGroup1=C:\\WINDOWS\\KVTXWIN.GRP\r\n[Settings]\r\nOrder=1\r\n");

  // ReplaceItem keeps the item's place for the next AddItem; DeleteItem frees it.
  ASSERT_TRUE(
      manager.execute(R"([ReplaceItem("kvtx win")][AddItem(C:\KVTX\KVTX2.EXE,"KVTX Win")])"));
  // Y takes 95,8, the place NOTEPAD left, because 20,8 went to the replacement for KVTX Win.
  ASSERT_TRUE(manager.execute(R"([DeleteItem(NOTEPAD)][AddItem(Y.EXE,Y)])"));
  EXPECT_EQ(listedAfresh(),
            "Group1=C:\\WINDOWS\\KVTXWIN.GRP: \"KVTX Win\", show 1\n"
            "  \"KVTX Win\": C:\\KVTX\\KVTX2.EXE; icon ,0; at 20,8\n"
            "  \"X\": X.EXE; icon ,0; at 200,40\n"
            "  \"Y\": Y.EXE; icon ,0; at 95,8\n");

  // Group names match regardless of case. Deleting the group also removes its file and its number
  // from Order, whose line stays, empty.
  ASSERT_TRUE(manager.execute(R"([DeleteGroup("KVTX WIN")])"));
  EXPECT_FALSE(fs::exists(windows() / "KVTXWIN.GRP"));
  EXPECT_EQ(listedAfresh(), "");
  EXPECT_EQ(progmanIni(), "[Groups]\r\n[Settings]\r\nOrder=\r\n");
}

// Processing stops at the first command that fails; what came before it stays done.
TEST_F(ProgramManagerTest, RefusedCommandsSayWhy) {
  // The rows run in order on one manager and build on each other. The sixth creates group A before
  // it fails, and the AddItem and DeleteItem rows after it need A to be active.
  const struct {
    const char* text;
    const char* failure;
  } cases[] = {
      {"[AddItem(A.EXE)]",
       "AddItem: no group is active (CreateGroup or ShowGroup makes one active)"},
      {"[CreateGroup()]", "CreateGroup: CreateGroup(name[,group file]) takes a name"},
      {"[ShowGroup(Nothing,1)]", "ShowGroup: no group \"Nothing\""},
      {"[Frobnicate()]", "Frobnicate: no such command"},
      {"[CreateGroup(A)", "the execute string is not well formed"},
      {"[CreateGroup(A)][ShowGroup(A,9)][CreateGroup(B)]",
       "ShowGroup: the show command must be a number from 1 to 8"},
      {"[AddItem(A.EXE,A,,x)]",
       "AddItem: AddItem(command line[,name[,icon path[,icon index[,x,y[,directory[,hot key[,"
       "minimise]]]]]]]): a number is not valid"},
      {"[DeleteItem(Nothing)]", "DeleteItem: no item \"Nothing\" in the group \"A\""},
      {"[Reload(Nothing)]", "Reload: no group \"Nothing\""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(manager.execute(c.text)) << c.text;
    EXPECT_EQ(manager.lastFailure(), c.failure) << c.text;
  }
  // A is still at show 1, so the refused ShowGroup(A,9) changed nothing.
  EXPECT_EQ(listedAfresh(), "Group1=C:\\WINDOWS\\A.GRP: \"A\", show 1\n") << "B was not made";
}

TEST_F(ProgramManagerTest, GroupFilesGetNamesOfTheirOwn) {
  // This takes the obvious file name for the group KVTX, so the manager has to choose KVTX1.GRP
  // and leave this file alone.
  std::ofstream(windows() / "KVTX.GRP") << "a file of someone else";
  // "kvtx!" reduces to the same base name and gets the next number, KVTX2.GRP. The third group
  // names its file itself.
  ASSERT_TRUE(
      manager.execute("[CreateGroup(KVTX)][CreateGroup(kvtx!)][CreateGroup(\"K V T X\",OWN.GRP)]"));
  // "..." has no character that can be used in a file name and falls back to GROUP.GRP. The second
  // CreateGroup(KVTX) adds no fifth group.
  ASSERT_TRUE(manager.execute("[CreateGroup(\"...\")][CreateGroup(KVTX)]"));
  EXPECT_EQ(manager.activeGroup(), 0u) << "an existing group is made active";
  EXPECT_EQ(listedAfresh(),
            "Group1=C:\\WINDOWS\\KVTX1.GRP: \"KVTX\", show 1\n"
            "Group2=C:\\WINDOWS\\KVTX2.GRP: \"kvtx!\", show 1\n"
            "Group3=C:\\WINDOWS\\OWN.GRP: \"K V T X\", show 1\n"
            "Group4=C:\\WINDOWS\\GROUP.GRP: \"...\", show 1\n");
}

// What another program changed in PROGMAN.INI and the group files is seen after a Reload; a
// group file that is gone or damaged is listed as such and takes no commands.
TEST_F(ProgramManagerTest, ReloadReadsWhatOthersChanged) {
  ASSERT_TRUE(manager.execute("[CreateGroup(A)][AddItem(A.EXE)]"));
  // The copy keeps the group name inside it, so two entries called "A" are listed from different
  // files.
  fs::copy_file(windows() / "A.GRP", windows() / "COPY.GRP");
  std::ofstream(windows() / "BAD.GRP") << "PMCX";
  {
    // The surrounding block closes the stream, so the new text is on disk before the Reload.
    std::ofstream ini(windows() / "PROGMAN.INI", std::ios::binary | std::ios::trunc);
    // Order names 3 and 1, so these come first, followed by the groups it leaves out in number
    // order: 3, 1, 2, 4. GroupX has no number and is ignored. File names without a folder are
    // found in WINDOWS.
    ini << "[Groups]\r\nGroup1=C:\\WINDOWS\\A.GRP\r\nGroup2=COPY.GRP\r\nGroup3=BAD.GRP\r\n"
           "Group4=GONE.GRP\r\nGroupX=X.GRP\r\n[Settings]\r\nOrder=3 1\r\n";
  }
  ASSERT_TRUE(manager.execute("[Reload()]"));
  EXPECT_EQ(listGroups(manager),
            "Group3=BAD.GRP: damaged: not a group file (no PMCC signature)\n"
            "Group1=C:\\WINDOWS\\A.GRP: \"A\", show 1, active\n"
            "  \"A\": A.EXE; icon ,0; at 20,8\n"
            "Group2=COPY.GRP: \"A\", show 1\n"
            "  \"A\": A.EXE; icon ,0; at 20,8\n"
            "Group4=GONE.GRP: missing\n");
  std::ofstream(windows() / "A.GRP", std::ios::trunc) << "gone bad";
  // With a name, Reload reads that one group again, and a damaged file makes the command fail. The
  // full Reload above succeeds and just lists the damage.
  EXPECT_FALSE(manager.execute("[Reload(A)]"));
  EXPECT_EQ(manager.lastFailure(),
            "Reload: the group file C:\\WINDOWS\\A.GRP is damaged: not a group file (no PMCC "
            "signature)");
}

TEST_F(ProgramManagerTest, ExitProgmanIsAnsweredAndRemembered) {
  int changes = 0;
  manager.setChangeListener([&] { ++changes; });
  // The command succeeds and sets a flag rather than ending the process. The listener is told
  // once, so that whoever owns the manager can act on the request.
  EXPECT_TRUE(manager.execute("[ExitProgman(1)]"));
  EXPECT_TRUE(manager.exitRequested());
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace progman
