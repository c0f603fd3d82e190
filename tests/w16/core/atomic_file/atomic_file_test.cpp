#include "w16/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path path(const std::string& name) const { return folder_.path() / name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    auto bytes = w16::readWholeFile(path(name));
    return bytes ? *bytes : "<" + bytes.error() + ">";
  }
  // The folder's names, temporary files included.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::span<const std::uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }

  w16::testing::TempRoot folder_;
};

TEST_F(AtomicFileTest, StreamedContentsAppearOnlyOnCommit) {
  write("OUT.TXT", "old");
  {
    auto writer = w16::AtomicFileWriter::create(path("OUT.TXT"));
    ASSERT_TRUE(writer) << writer.error();
    ASSERT_TRUE(writer->write(bytes("new ")));
    ASSERT_TRUE(writer->write(bytes("text")));
    EXPECT_EQ(read("OUT.TXT"), "old");
    ASSERT_TRUE(writer->commit());
    EXPECT_FALSE(writer->commit());
  }
  EXPECT_EQ(read("OUT.TXT"), "new text");
  {
    // Dropped without a commit: the target stays and the temporary file goes.
    auto writer = w16::AtomicFileWriter::create(path("OUT.TXT"));
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->write(bytes("lost")));
  }
  EXPECT_EQ(read("OUT.TXT"), "new text");
  EXPECT_EQ(listing(), std::vector<std::string>{"OUT.TXT"});
}

TEST_F(AtomicFileTest, ReplacingKeepsModeFollowsLinksAndRefusesReadOnlyFiles) {
  write("KEPT.INI", "a");
  ASSERT_EQ(::chmod(path("KEPT.INI").c_str(), 0640), 0);
  ASSERT_TRUE(w16::replaceFileContents(path("KEPT.INI"), std::string_view("b")));
  struct stat status {};
  ASSERT_EQ(::stat(path("KEPT.INI").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  fs::create_symlink("KEPT.INI", path("LINK.INI"));
  ASSERT_TRUE(w16::replaceFileContents(path("LINK.INI"), std::string_view("c")));
  EXPECT_TRUE(fs::is_symlink(path("LINK.INI")));
  EXPECT_EQ(read("KEPT.INI"), "c");

  write("LOCKED.INI", "d");
  ASSERT_EQ(::chmod(path("LOCKED.INI").c_str(), 0444), 0);
  EXPECT_FALSE(w16::replaceFileContents(path("LOCKED.INI"), std::string_view("e")));
  EXPECT_EQ(read("LOCKED.INI"), "d");
  EXPECT_EQ(listing(), (std::vector<std::string>{"KEPT.INI", "LINK.INI", "LOCKED.INI"}));
}

}  // namespace
