/*
 * Writes and replaces files in a temporary folder to pin down that a target changes as a whole or
 * not at all. New contents gather in a temporary file beside the target and take its place on
 * commit. A writer dropped before that removes its file, and one left by a dead process goes at
 * the next write of the same name. The tests also compare the folder's full listing, so a stray
 * temporary file fails them too.
 */
#include "w16/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // A failed read comes back as its error in angle brackets, so a comparison fails with the
    // reason in its message.
    auto bytes = w16::readWholeFile(path(name));
    return bytes ? *bytes : "<" + bytes.error() + ">";
  }
  // The folder's names, temporary files included.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, and the expected lists are sorted.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Borrows the characters without a copy, so the text must outlive the span; the string literals
  // passed here do.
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
    // Both writes have succeeded, yet the target still reads as before: nothing shows until the
    // commit.
    EXPECT_EQ(read("OUT.TXT"), "old");
    ASSERT_TRUE(writer->commit());
    // A writer commits once; a second call reports failure.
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
  // The mask drops the file type bits of st_mode and leaves the permission bits to compare.
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  // The relative target is resolved from the link's own folder, so it names the KEPT.INI beside
  // it.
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

// Devices, pipes and folders are never replaced by a regular file, named directly or through
// a link; the error says why.
TEST_F(AtomicFileTest, RefusesEverythingButARegularFile) {
  // Nothing reads this pipe, so a plain blocking open for writing would hang the test instead of
  // failing.
  ASSERT_EQ(::mkfifo(path("PIPE").c_str(), 0644), 0);
  fs::create_directory(path("FOLDER"));
  fs::create_symlink("/dev/null", path("NULL.INI"));
  fs::create_symlink("FOLDER", path("FOLDER.LNK"));
  const struct {
    const char* name;
    fs::path host;
  } cases[] = {
      {"a device", "/dev/full"},
      {"a link to a device", path("NULL.INI")},
      {"a pipe", path("PIPE")},
      {"a folder", path("FOLDER")},
      {"a link to a folder", path("FOLDER.LNK")},
  };
  for (const auto& c : cases) {
    const auto written = w16::replaceFileContents(c.host, std::string_view("x"));
    ASSERT_FALSE(written) << c.name;
    // A write to /dev/full fails in any case, so only the message shows that the kind of file was
    // the reason.
    EXPECT_NE(written.error().find("is not a regular file"), std::string::npos)
        << c.name << ": " << written.error();
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(path("NULL.INI")));
  EXPECT_TRUE(fs::is_fifo(path("PIPE")));
  EXPECT_EQ(listing(), (std::vector<std::string>{"FOLDER", "FOLDER.LNK", "NULL.INI", "PIPE"}));
}

// A writer killed before its commit leaves ".NAME.<pid>.<n>.new"; the next write of NAME removes
// it. A live process's temporary file and other names are kept.
TEST_F(AtomicFileTest, TheNextWriteRemovesWhatAKilledWriterLeft) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto writer = w16::AtomicFileWriter::create(path("KVTX.INI"));
    if (writer) (void)writer->write(bytes("half"));
    ::_exit(writer ? 0 : 1);  // no destructor runs: the temporary file stays, as after a kill
  }
  int status = 0;
  // Waiting also reaps the child; until then its process id would still be taken, and its file
  // could pass for a living writer's.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::vector<std::string> left = listing();
  ASSERT_EQ(left.size(), 1u) << "the killed writer left its file";
  EXPECT_TRUE(left[0].starts_with(".KVTX.INI." + std::to_string(child) + ".")) << left[0];
  // The process that started this test plays the live writer: its id is in use and differs from
  // the test's own.
  const std::string living = ".KVTX.INI." + std::to_string(::getppid()) + ".0.new";
  const std::string other = ".OTHER.INI." + std::to_string(child) + ".0.new";
  write(living, "busy");
  write(other, "other");

  ASSERT_TRUE(w16::replaceFileContents(path("KVTX.INI"), std::string_view("whole")));
  EXPECT_EQ(read("KVTX.INI"), "whole");
  std::vector<std::string> expected{living, other, "KVTX.INI"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listing(), expected);
}

}  // namespace
