#include "w16/core/root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_root.h"

namespace fs = std::filesystem;

TEST(Root, FirstUseCreatesTheLayout) {
  w16::testing::TempRoot temp;
  auto root = w16::ensureRoot();
  ASSERT_TRUE(root) << root.error();
  EXPECT_EQ(*root, temp.path());
  EXPECT_TRUE(fs::is_directory(temp.path() / "drive_c/WINDOWS/SYSTEM"));
  EXPECT_EQ(fs::read_symlink(temp.path() / "dosdevices/c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(temp.path() / "dosdevices/z:"), "/");
  std::ifstream settings(temp.path() / "w16.ini", std::ios::binary);
  std::stringstream text;
  text << settings.rdbuf();
  EXPECT_EQ(text.str(),
            "[Machine]\r\nWindowsVersion=3.10\r\nNT=0\r\nScreenWidth=1024\r\nScreenHeight=768\r\n"
            "Country=44\r\n");
}

TEST(Root, ExistingSettingsAndLinksAreKept) {
  w16::testing::TempRoot temp;
  fs::create_directories(temp.path() / "dosdevices");
  fs::create_directory_symlink("/tmp", temp.path() / "dosdevices/c:");
  std::ofstream(temp.path() / "w16.ini") << "[Machine]\nWindowsVersion=3.11\n";
  ASSERT_TRUE(w16::ensureRoot());
  EXPECT_EQ(fs::read_symlink(temp.path() / "dosdevices/c:"), "/tmp");
  std::ifstream settings(temp.path() / "w16.ini");
  std::string first, second;
  std::getline(settings, first);
  std::getline(settings, second);
  EXPECT_EQ(second, "WindowsVersion=3.11");
}
