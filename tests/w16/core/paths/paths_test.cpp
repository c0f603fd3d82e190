#include "w16/core/dos_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_root.h"
#include "w16/core/ansi_text.h"
#include "w16/core/root.h"

namespace fs = std::filesystem;

namespace {

// drive_c holds a small tree with mixed-case names, long names that share an alias prefix, and a
// second drive D: linked to a folder beside it.
class DosPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    const fs::path c = temp_.driveC();
    fs::create_directories(c / "Apps/Kvtx");
    fs::create_directories(c / "Data");
    fs::create_directories(c / "DATA");
    touch(c / "Apps/Kvtx/kvtx.ini");
    touch(c / "Apps/uninstall-b.scr");
    touch(c / "Apps/uninstall-a.scr");
    touch(c / "Apps/UNINST.SCR");  // a short name never stands for an alias
    touch(c / "Apps/Uninstaller.txt");
    touch(c / "Apps/readme");
    fs::create_directories(temp_.path() / "other/Share");
    fs::create_directory_symlink("../other", temp_.path() / "dosdevices/d:");
    ASSERT_TRUE(w16::setCurrentDrive('C'));
    ASSERT_TRUE(w16::setCurrentDirectory("C:\\"));
    ASSERT_TRUE(w16::setCurrentDirectory("D:\\"));
  }
  static void touch(const fs::path& path) { std::ofstream(path) << "x"; }

  w16::testing::TempRoot temp_;
};

struct ResolveCase {
  const char* dos;
  const char* host;  // relative to the root; nullptr = the call fails
};

TEST_F(DosPathTest, ResolvesTableOfPaths) {
  const ResolveCase cases[] = {
      {"C:\\WINDOWS", "drive_c/WINDOWS"},
      {"c:\\windows\\system", "drive_c/WINDOWS/SYSTEM"},
      {"C:/apps/KVTX/KVTX.INI", "drive_c/Apps/Kvtx/kvtx.ini"},
      {"C:\\", "drive_c"},
      {"C:\\APPS\\..\\..\\..\\WINDOWS", "drive_c/WINDOWS"},
      {"C:\\APPS\\.\\KVTX\\.\\", "drive_c/Apps/Kvtx"},
      {"C:\\APPS\\\\KVTX", "drive_c/Apps/Kvtx"},
      {"C:\\APPS\\README.", "drive_c/Apps/readme"},
      {"C:\\DATA", "drive_c/DATA"},  // the exact name first
      {"C:\\data", "drive_c/DATA"},  // else the first in sorted order
      {"C:\\APPS\\UNINST~1.SCR", "drive_c/Apps/uninstall-a.scr"},
      {"C:\\APPS\\uninst~2.scr", "drive_c/Apps/uninstall-b.scr"},
      {"C:\\APPS\\UNINST~1.TXT", "drive_c/Apps/Uninstaller.txt"},
      {"C:\\APPS\\UNINST~3.SCR", "drive_c/Apps/UNINST~3.SCR"},  // no such alias: kept
      {"C:\\APPS\\UNINST.SCR", "drive_c/Apps/UNINST.SCR"},
      {"C:\\Apps\\New Dir\\File.Txt", "drive_c/Apps/New Dir/File.Txt"},
      {"C:\\NEWDIR\\SUB", "drive_c/NEWDIR/SUB"},
      {"d:\\share", "other/Share"},
      {"C:\\APPS\\*.SCR", "drive_c/Apps/*.SCR"},  // the last part may be a pattern
      {"Q:\\X", nullptr},                         // no such drive
      {"1:\\X", nullptr},
      {"C:\\APPS:X", nullptr},
      {"C:\\A*\\B", nullptr},
      {"C:\\A?B\\C", nullptr},
      {"C:\\BAD|NAME", nullptr},  // characters no DOS name holds
      {"C:\\A<B.TXT", nullptr},
      {"C:\\A>B", nullptr},
      {"C:\\\"KVTX\"", nullptr},
      {"C:\\A\x01"
       "B",
       nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto host = w16::resolveDosPath(c.dos);
    if (c.host == nullptr) {
      EXPECT_FALSE(host) << c.dos << " gave " << (host ? host->string() : "");
      continue;
    }
    ASSERT_TRUE(host) << c.dos << ": " << host.error();
    EXPECT_EQ(*host, fs::canonical(temp_.path()) / c.host) << c.dos;
  }
}

TEST_F(DosPathTest, LengthLimitIsAFailure) {
  const std::string longest = "C:\\" + std::string(125, 'A');
  EXPECT_TRUE(w16::resolveDosPath(longest));
  EXPECT_FALSE(w16::resolveDosPath(longest + "B"));
  EXPECT_FALSE(w16::resolveDosPath("C:\\" + std::string(297, 'A')));
  // A relative name that only becomes too long against the current directory fails too.
  ASSERT_TRUE(w16::setCurrentDirectory("C:\\APPS"));
  EXPECT_FALSE(w16::resolveDosPath(std::string(121, 'B')));
  EXPECT_TRUE(w16::resolveDosPath(std::string(120, 'B')));
}

TEST_F(DosPathTest, RelativePathsUseTheCurrentDirectoryOfTheirDrive) {
  ASSERT_TRUE(w16::setCurrentDirectory("c:\\apps"));
  ASSERT_TRUE(w16::setCurrentDirectory("D:\\SHARE"));
  EXPECT_EQ(w16::currentDrive(), 'C');
  EXPECT_EQ(w16::currentDirectory(), "C:\\Apps");  // the names as found on disk
  EXPECT_EQ(w16::currentDirectory('d'), "D:\\Share");

  const fs::path root = fs::canonical(temp_.path());
  const ResolveCase cases[] = {
      {"KVTX\\KVTX.INI", "drive_c/Apps/Kvtx/kvtx.ini"},
      {"..\\WINDOWS", "drive_c/WINDOWS"},
      {"\\WINDOWS", "drive_c/WINDOWS"},
      {"C:KVTX", "drive_c/Apps/Kvtx"},
      {"D:NEW.TXT", "other/Share/NEW.TXT"},
      {".", "drive_c/Apps"},
  };
  for (const auto& c : cases) {
    auto host = w16::resolveDosPath(c.dos);
    ASSERT_TRUE(host) << c.dos << ": " << host.error();
    EXPECT_EQ(*host, root / c.host) << c.dos;
  }

  ASSERT_TRUE(w16::setCurrentDrive('d'));
  EXPECT_EQ(w16::currentDirectory(), "D:\\Share");
  EXPECT_EQ(*w16::fullDosPath("new.txt"), "D:\\Share\\new.txt");
}

TEST_F(DosPathTest, FailedChangesKeepTheState) {
  ASSERT_TRUE(w16::setCurrentDirectory("C:\\APPS"));
  EXPECT_FALSE(w16::setCurrentDirectory("C:\\MISSING"));
  EXPECT_FALSE(w16::setCurrentDirectory("C:\\APPS\\README"));  // a file, not a directory
  EXPECT_FALSE(w16::setCurrentDirectory("C:\\" + std::string(200, 'X')));
  EXPECT_FALSE(w16::setCurrentDrive('Q'));
  EXPECT_EQ(w16::currentDrive(), 'C');
  EXPECT_EQ(w16::currentDirectory(), "C:\\Apps");
}

TEST_F(DosPathTest, FullDosPathUsesTheNamesOnDisk) {
  EXPECT_EQ(*w16::fullDosPath("c:\\apps\\kvtx\\kvtx.ini"), "C:\\Apps\\Kvtx\\kvtx.ini");
  EXPECT_EQ(*w16::fullDosPath("c:\\apps\\kvtx\\new.txt"), "C:\\Apps\\Kvtx\\new.txt");
  EXPECT_EQ(*w16::fullDosPath("c:\\apps\\uninst~2.scr"), "C:\\Apps\\uninstall-b.scr");
  EXPECT_EQ(*w16::fullDosPath("C:/"), "C:\\");
}

TEST_F(DosPathTest, HostPathsBackToDosForm) {
  const fs::path root = temp_.path();
  const struct {
    fs::path host;
    const char* dos;
  } cases[] = {
      {root / "drive_c/WINDOWS/SYSTEM", "C:\\WINDOWS\\SYSTEM"},
      {root / "drive_c", "C:\\"},
      {root / "dosdevices/c:/WINDOWS", "C:\\WINDOWS"},
      {root / "drive_c/Apps/not yet.txt", "C:\\Apps\\not yet.txt"},
      {root / "other/Share", "D:\\Share"},
      {"/usr/bin", "Z:\\usr\\bin"},
      {"/", "Z:\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(w16::toDosPath(c.host), c.dos) << c.host;

  // A program file linked into a drive is named where the link is.
  fs::create_symlink(root / "w16.ini", root / "drive_c/Apps/SETUP.EXE");
  EXPECT_EQ(w16::toDosPath(root / "drive_c/Apps/SETUP.EXE"), "C:\\Apps\\SETUP.EXE");

  // Z: reaches what no other drive holds, and resolves back to the same place.
  const std::string viaZ = w16::toDosPath(root / "w16.ini");
  ASSERT_EQ(viaZ.substr(0, 3), "Z:\\");
  EXPECT_EQ(*w16::resolveDosPath(w16::asciiUpper(viaZ)), fs::canonical(root / "w16.ini"));
}

}  // namespace
