/*
 * Drives a file interface in the manner of DOS and Windows 3.x against drive C of a temporary
 * root, and compares the outcome with the host's view of the same files. Files are often made
 * directly on the host and then opened, searched, renamed or stamped through DOS paths, where the
 * case of a name does not matter. Relative paths depend on a current drive and directory that
 * outlast a single call, so SetUp resets both before each test. Open handles matter across calls
 * too, as the sharing rules compare a new open with those still held.
 */
#include "w16/core/files.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"
#include "w16/core/dos_path.h"
#include "w16/core/root.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    ASSERT_TRUE(w16::setCurrentDrive('C'));
    ASSERT_TRUE(w16::setCurrentDirectory("C:\\"));
  }
  // Gives the host path of a file on drive C, so the argument takes forward slashes and the exact
  // case. Some loops below name their variable c, which hides this method inside them.
  fs::path c(const char* relative) const { return temp_.driveC() / relative; }
  static void touch(const fs::path& path, const std::string& bytes = "x") {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static bool setStoredAttributes(const fs::path& path, const char* text) {
    return ::setxattr(path.c_str(), "user.DOSATTRIB", text, std::char_traits<char>::length(text),
                      0) == 0;
  }
  // Every name FindFirst / FindNext return for a pattern.
  static std::vector<std::string> find(const std::string& pattern, unsigned attributes) {
    std::vector<std::string> names;
    w16::FindData data;
    // The names are not sorted here, so the expected lists also fix the order of the search. A
    // failed FindFirst gives an empty list, whatever the error.
    for (unsigned result = w16::FindFirst(pattern, attributes, data); result == 0;
         result = w16::FindNext(data))
      names.push_back(data.name);
    return names;
  }

  w16::testing::TempRoot temp_;
};

using Names = std::vector<std::string>;

TEST_F(FilesTest, HandlesReadWriteSeekAndTruncate) {
  const w16::HFILE file = w16::_lcreat("C:\\DATA.BIN", 0);
  ASSERT_NE(file, w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lwrite(file, "0123456789", 10), 10);
  // The third argument of _llseek is the origin: 0 the start, 1 the current position, 2 the end.
  // Writing no bytes at position 4 cuts the file to 4 bytes, so the end is 4, two back is 2, and a
  // read of 16 gets just the "23" that is left.
  EXPECT_EQ(w16::_llseek(file, 4, 0), 4);
  EXPECT_EQ(w16::_lwrite(file, "", 0), 0);  // truncates at the position
  EXPECT_EQ(w16::_llseek(file, 0, 2), 4);
  EXPECT_EQ(w16::_llseek(file, -2, 1), 2);
  char buffer[16] = {};
  EXPECT_EQ(w16::_lread(file, buffer, sizeof buffer), 2);
  EXPECT_EQ(std::string(buffer, 2), "23");
  // Seeking past the end is allowed: position 8 in a 4-byte file, which the empty write then makes
  // the new length.
  EXPECT_EQ(w16::_llseek(file, 8, 0), 8);
  EXPECT_EQ(w16::_lwrite(file, nullptr, 0), 0);  // extends with zeros
  EXPECT_EQ(fs::file_size(c("DATA.BIN")), 8u);
  EXPECT_EQ(w16::_llseek(file, -1, 0), w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lclose(file), 0);
  EXPECT_EQ(w16::_lclose(file), w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lread(file, buffer, 1), w16::HFILE_ERROR);

  // _lcreat truncates an existing file; a read handle refuses writes.
  const w16::HFILE again = w16::_lcreat("c:\\data.bin", 0);
  ASSERT_NE(again, w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lclose(again), 0);
  EXPECT_EQ(fs::file_size(c("DATA.BIN")), 0u);
  const w16::HFILE reader = w16::_lopen("data.bin", w16::OF_READ);
  ASSERT_NE(reader, w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lwrite(reader, "x", 1), w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lread(reader, buffer, 1), 0);
  EXPECT_EQ(w16::_lclose(reader), 0);
}

TEST_F(FilesTest, CreatedNamesKeepTheCaseGiven) {
  // Existing components are found whatever their case; new ones are made as written.
  const w16::HFILE file = w16::_lcreat("c:\\windows\\NewFile.Txt", 0);
  ASSERT_NE(file, w16::HFILE_ERROR);
  w16::_lclose(file);
  EXPECT_EQ(w16::_mkdir("C:\\windows\\system\\MyDir"), 0);
  EXPECT_EQ(w16::_mkdir("C:\\WINDOWS\\SYSTEM\\mydir\\Sub"), 0);
  std::vector<std::string> created;
  // Directory iteration has no fixed order, so the names are sorted before comparing. MyDir keeps
  // the case of its own _mkdir although the next call reaches it as mydir.
  for (const auto& entry : fs::recursive_directory_iterator(c("WINDOWS")))
    created.push_back(entry.path().lexically_relative(c("WINDOWS")).string());
  std::sort(created.begin(), created.end());
  EXPECT_EQ(created, (Names{"NewFile.Txt", "SYSTEM", "SYSTEM/MyDir", "SYSTEM/MyDir/Sub"}));
}

TEST_F(FilesTest, OpenFailures) {
  touch(c("RO.TXT"));
  ASSERT_EQ(w16::_dos_setfileattr("C:\\RO.TXT", w16::_A_RDONLY), 0u);
  EXPECT_EQ(w16::_lopen("C:\\MISSING.TXT", w16::OF_READ), w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lopen("C:\\WINDOWS", w16::OF_READ), w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lopen("C:\\RO.TXT", w16::OF_WRITE), w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lcreat("C:\\RO.TXT", 0), w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lopen("C:\\" + std::string(300, 'A'), w16::OF_READ), w16::HFILE_ERROR);
  EXPECT_EQ(w16::_lcreat("C:\\NODIR\\X.TXT", 0), w16::HFILE_ERROR);
  const w16::HFILE reader = w16::_lopen("C:\\RO.TXT", w16::OF_READ);
  EXPECT_NE(reader, w16::HFILE_ERROR);
  w16::_lclose(reader);
}

TEST_F(FilesTest, SharingModes) {
  touch(c("SHARED.TXT"));
  // An open must pass two tests: its access against what the first open denies, and its own denial
  // against the access the first already has. So READ with DENY_WRITE refuses a later WRITE, and a
  // first READWRITE refuses a later DENY_WRITE. Denying READ still leaves a second writer free.
  const struct {
    int first, second;
    bool secondOpens;
  } cases[] = {
      {w16::OF_READ | w16::OF_SHARE_DENY_NONE, w16::OF_READWRITE | w16::OF_SHARE_DENY_NONE, true},
      {w16::OF_READ | w16::OF_SHARE_EXCLUSIVE, w16::OF_READ | w16::OF_SHARE_DENY_NONE, false},
      {w16::OF_READ | w16::OF_SHARE_DENY_NONE, w16::OF_READ | w16::OF_SHARE_EXCLUSIVE, false},
      {w16::OF_READ | w16::OF_SHARE_DENY_WRITE, w16::OF_READ | w16::OF_SHARE_DENY_NONE, true},
      {w16::OF_READ | w16::OF_SHARE_DENY_WRITE, w16::OF_WRITE | w16::OF_SHARE_DENY_NONE, false},
      {w16::OF_READWRITE | w16::OF_SHARE_DENY_NONE, w16::OF_READ | w16::OF_SHARE_DENY_WRITE, false},
      {w16::OF_WRITE | w16::OF_SHARE_DENY_READ, w16::OF_READ | w16::OF_SHARE_DENY_NONE, false},
      {w16::OF_WRITE | w16::OF_SHARE_DENY_READ, w16::OF_WRITE | w16::OF_SHARE_DENY_NONE, true},
      {w16::OF_READ | w16::OF_SHARE_COMPAT, w16::OF_READWRITE | w16::OF_SHARE_COMPAT, true},
  };
  for (const auto& c : cases) {
    const w16::HFILE first = w16::_lopen("C:\\SHARED.TXT", c.first);
    ASSERT_NE(first, w16::HFILE_ERROR);
    const w16::HFILE second = w16::_lopen("c:\\shared.txt", c.second);
    EXPECT_EQ(second != w16::HFILE_ERROR, c.secondOpens)
        << std::hex << c.first << " then " << c.second;
    if (second != w16::HFILE_ERROR) w16::_lclose(second);
    EXPECT_EQ(w16::_lclose(first), 0);
  }
  const w16::HFILE exclusive =
      w16::_lopen("C:\\SHARED.TXT", w16::OF_READ | w16::OF_SHARE_EXCLUSIVE);
  EXPECT_EQ(w16::_lcreat("C:\\SHARED.TXT", 0), w16::HFILE_ERROR);
  w16::_lclose(exclusive);
  EXPECT_EQ(fs::file_size(c("SHARED.TXT")), 1u);  // the refused create truncated nothing
}

TEST_F(FilesTest, WildcardsFollowDosRules) {
  fs::create_directories(c("W/SUB"));
  for (const char* name : {"A.TXT", "AB.TXT", "ABC.TXT", "README", "readme.md", "Long Name.html",
                           "x.tar.gz", ".hidden", "uninstall-a.scr"})
    touch(c("W") / name);
  // A ? may also match nothing at the end of a part, so A?.TXT finds A.TXT and AB.TXT but not
  // ABC.TXT. The pattern *.* takes names without a dot as well, while *. takes only those.
  // UNINST~1.SCR is the short form of a long name. SUB and .hidden never show up, as the mask asks
  // for neither directories nor hidden files.
  const struct {
    const char* pattern;
    Names expected;
  } cases[] = {
      {"*.*",
       {"A.TXT", "AB.TXT", "ABC.TXT", "Long Name.html", "README", "readme.md", "uninstall-a.scr",
        "x.tar.gz"}},
      {"*",
       {"A.TXT", "AB.TXT", "ABC.TXT", "Long Name.html", "README", "readme.md", "uninstall-a.scr",
        "x.tar.gz"}},
      {"A?.TXT", {"A.TXT", "AB.TXT"}},
      {"???.txt", {"A.TXT", "AB.TXT", "ABC.TXT"}},
      {"*.", {"README"}},
      {"*.t?t", {"A.TXT", "AB.TXT", "ABC.TXT"}},
      {"*.GZ", {"x.tar.gz"}},
      {"README.*", {"README", "readme.md"}},
      {"R*", {"README", "readme.md"}},
      {"*.HTM?", {"Long Name.html"}},
      {"ab.txt", {"AB.TXT"}},
      {"UNINST~1.SCR", {"uninstall-a.scr"}},
      {"*.XYZ", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(find(std::string("C:\\W\\") + c.pattern, w16::_A_NORMAL), c.expected) << c.pattern;

  ASSERT_TRUE(w16::setCurrentDirectory("C:\\W"));
  EXPECT_EQ(find("a?.txt", 0), (Names{"A.TXT", "AB.TXT"})) << "relative to the current directory";
  EXPECT_EQ(find("C:*.md", 0), (Names{"readme.md"})) << "drive-relative";

  w16::FindData data;
  // An existing directory without a match gives kDosNoMoreFiles, one that cannot be found gives
  // kDosPathNotFound. Wildcards count only in the last part of the path, so W* does not lead into
  // W.
  EXPECT_EQ(w16::FindFirst("C:\\W\\*.XYZ", 0, data), w16::kDosNoMoreFiles);
  EXPECT_EQ(w16::FindFirst("C:\\NOWHERE\\*.*", 0, data), w16::kDosPathNotFound);
  EXPECT_EQ(w16::FindFirst("C:\\W*\\*.*", 0, data), w16::kDosPathNotFound);
  EXPECT_EQ(w16::FindFirst("C:\\W:\\*.*", 0, data), w16::kDosPathNotFound);
  // The search behind `data` has failed, and going on with it reports the end instead of an entry.
  EXPECT_EQ(w16::FindNext(data), w16::kDosNoMoreFiles);
}

TEST_F(FilesTest, AttributeFilterAndReportedAttributes) {
  fs::create_directories(c("F/DIR"));
  touch(c("F/NORMAL.TXT"));
  touch(c("F/RO.TXT"));
  touch(c("F/HIDDEN.TXT"));
  touch(c("F/SYSTEM.TXT"));
  touch(c("F/.dot"));
  // This write doubles as a probe: without extended attributes the stored bits cannot be kept, and
  // the test is skipped.
  if (!setStoredAttributes(c("F/NORMAL.TXT"), "0x20"))
    GTEST_SKIP() << "the file system has no user extended attributes";
  ASSERT_EQ(w16::_dos_setfileattr("C:\\F\\RO.TXT", w16::_A_RDONLY | w16::_A_ARCH), 0u);
  ASSERT_EQ(w16::_dos_setfileattr("C:\\F\\HIDDEN.TXT", w16::_A_HIDDEN), 0u);
  ASSERT_TRUE(setStoredAttributes(c("F/SYSTEM.TXT"), "0x24"));  // as Wine or Samba writes it

  // Hidden, system and directory entries appear only when the mask has their own bit, so the
  // hidden mask leaves SYSTEM.TXT out. Read-only and archive bits neither hide a file nor narrow
  // the search: RO.TXT is found with _A_NORMAL, and both plain files are in every row.
  const struct {
    unsigned mask;
    Names expected;
  } cases[] = {
      {w16::_A_NORMAL, {"NORMAL.TXT", "RO.TXT"}},
      {w16::_A_RDONLY | w16::_A_ARCH, {"NORMAL.TXT", "RO.TXT"}},
      {w16::_A_HIDDEN, {".dot", "HIDDEN.TXT", "NORMAL.TXT", "RO.TXT"}},
      {w16::_A_SYSTEM, {"NORMAL.TXT", "RO.TXT", "SYSTEM.TXT"}},
      {w16::_A_SUBDIR, {".", "..", "DIR", "NORMAL.TXT", "RO.TXT"}},
      {w16::_A_HIDDEN | w16::_A_SYSTEM | w16::_A_SUBDIR,
       {".", "..", ".dot", "DIR", "HIDDEN.TXT", "NORMAL.TXT", "RO.TXT", "SYSTEM.TXT"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(find("C:\\F\\*.*", c.mask), c.expected) << "mask " << c.mask;

  const struct {
    const char* path;
    unsigned attributes;
  } reported[] = {
      {"C:\\F\\NORMAL.TXT", w16::_A_ARCH},
      {"C:\\F\\RO.TXT", w16::_A_RDONLY | w16::_A_ARCH},
      {"C:\\F\\HIDDEN.TXT", w16::_A_HIDDEN},
      {"C:\\F\\SYSTEM.TXT", w16::_A_SYSTEM | w16::_A_ARCH},
      {"C:\\F\\.DOT", w16::_A_HIDDEN | w16::_A_ARCH},  // no stored attributes: a dot name is hidden
      {"C:\\F\\DIR", w16::_A_SUBDIR},
  };
  for (const auto& r : reported) {
    unsigned attributes = 0xFF;
    EXPECT_EQ(w16::_dos_getfileattr(r.path, &attributes), 0u) << r.path;
    EXPECT_EQ(attributes, r.attributes) << r.path;
  }
  unsigned attributes = 0;
  EXPECT_EQ(w16::_dos_getfileattr("C:\\F\\MISSING", &attributes), w16::kDosFileNotFound);

  // Clearing read-only gives the write bit back; setting normal clears the stored bits.
  ASSERT_EQ(w16::_dos_setfileattr("C:\\F\\RO.TXT", w16::_A_NORMAL), 0u);
  ASSERT_EQ(w16::_dos_getfileattr("C:\\F\\RO.TXT", &attributes), 0u);
  EXPECT_EQ(attributes, w16::_A_NORMAL);
  EXPECT_NE(w16::_lopen("C:\\F\\RO.TXT", w16::OF_WRITE), w16::HFILE_ERROR);
}

TEST_F(FilesTest, VolumeLabel) {
  fs::create_directories(c("SUB"));
  w16::FindData data;
  EXPECT_EQ(w16::FindFirst("C:\\*.*", w16::_A_VOLID, data), w16::kDosNoMoreFiles);
  EXPECT_FALSE(w16::volumeLabel('C'));
  // The label is the file's text without its line end. A search returns it in the shape of a file
  // name, split after eight characters, so KVTXDISK01 becomes KVTXDISK.01, while volumeLabel gives
  // it unsplit.
  touch(c(".windows-label"), "KVTXDISK01\n");
  EXPECT_EQ(w16::volumeLabel('c'), "KVTXDISK01");
  ASSERT_EQ(w16::FindFirst("C:\\*.*", w16::_A_VOLID, data), 0u);
  EXPECT_EQ(data.name, "KVTXDISK.01");
  EXPECT_EQ(data.attributes, w16::_A_VOLID);
  EXPECT_EQ(w16::FindNext(data), w16::kDosNoMoreFiles);  // the label alone
  EXPECT_EQ(find("C:\\*.*", w16::_A_VOLID | w16::_A_SUBDIR),
            (Names{"KVTXDISK.01", "SUB", "WINDOWS"}));
  EXPECT_EQ(w16::FindFirst("C:\\SUB\\*.*", w16::_A_VOLID, data), w16::kDosNoMoreFiles);
}

TEST_F(FilesTest, DosDateAndTimeRoundTrips) {
  touch(c("STAMP.TXT"));
  const w16::HFILE file = w16::_lopen("C:\\STAMP.TXT", w16::OF_READWRITE);
  ASSERT_NE(file, w16::HFILE_ERROR);
  // The top seven bits hold the years since 1980, the next four the month and the last five the
  // day: 21 March 1998 is (18 << 9) | (3 << 5) | 21 = 9333. Seven bits end at 2107, the year of
  // the last stamp below.
  const auto date = [](int y, int m, int d) {
    return static_cast<std::uint16_t>(((y - 1980) << 9) | (m << 5) | d);
  };
  // Seconds are stored halved, so only even ones survive the round trip: 14:05:30 is (14 << 11) |
  // (5 << 5) | 15 = 28847.
  const auto time = [](int h, int m, int s) {
    return static_cast<std::uint16_t>((h << 11) | (m << 5) | (s / 2));
  };
  const w16::DosDateTime stamps[] = {
      {date(1980, 1, 1), time(0, 0, 0)},    {date(1996, 2, 29), time(23, 59, 58)},
      {date(1998, 3, 21), time(14, 5, 30)}, {date(2026, 12, 24), time(1, 2, 4)},
      {date(2107, 12, 31), time(12, 0, 0)},
  };
  for (const auto& stamp : stamps) {
    ASSERT_EQ(w16::_dos_setftime(file, stamp.date, stamp.time), 0u) << stamp.date;
    std::uint16_t gotDate = 0, gotTime = 0;
    ASSERT_EQ(w16::_dos_getftime(file, &gotDate, &gotTime), 0u);
    EXPECT_EQ(gotDate, stamp.date);
    EXPECT_EQ(gotTime, stamp.time);
    w16::FindData data;
    ASSERT_EQ(w16::FindFirst("C:\\STAMP.TXT", 0, data), 0u);
    EXPECT_EQ(data.date, stamp.date);
    EXPECT_EQ(data.time, stamp.time);
  }
  // Each value fits its bit field but names no real day or time; 29 February fails for 1997, where
  // the 1996 stamp above is accepted.
  const w16::DosDateTime impossible[] = {
      {date(1998, 13, 1), 0},
      {date(1998, 2, 30), 0},
      {date(1997, 2, 29), 0},
      {date(1998, 1, 0), 0},
      {date(1998, 1, 1), time(24, 0, 0)},
      {date(1998, 1, 1), time(0, 60, 0)},
  };
  for (const auto& stamp : impossible) {
    EXPECT_FALSE(w16::fromDosDateTime(stamp)) << stamp.date << " " << stamp.time;
    EXPECT_NE(w16::_dos_setftime(file, stamp.date, stamp.time), 0u);
  }
  EXPECT_EQ(w16::toDosDateTime(0).date, date(1980, 1, 1)) << "before 1980";
  EXPECT_EQ(w16::_dos_getftime(999, nullptr, nullptr), w16::kDosInvalidHandle);
  w16::_lclose(file);
}

TEST_F(FilesTest, NamesAndDirectories) {
  touch(c("OLD.TXT"));
  touch(c("TAKEN.TXT"));
  EXPECT_EQ(w16::rename("C:\\OLD.TXT", "C:\\TAKEN.TXT"), -1);
  EXPECT_EQ(w16::rename("C:\\MISSING.TXT", "C:\\NEW.TXT"), -1);
  EXPECT_EQ(w16::rename("c:\\old.txt", "C:\\WINDOWS\\New.Txt"), 0);
  EXPECT_TRUE(fs::exists(c("WINDOWS/New.Txt")));
  // With case ignored, the new name already finds a file, but it is the one being renamed, so this
  // must not be refused as TAKEN.TXT was.
  EXPECT_EQ(w16::rename("C:\\WINDOWS\\NEW.TXT", "C:\\WINDOWS\\new.txt"), 0);  // case only
  EXPECT_TRUE(fs::exists(c("WINDOWS/new.txt")));
  EXPECT_FALSE(fs::exists(c("WINDOWS/New.Txt")));

  EXPECT_EQ(w16::_mkdir("C:\\APP"), 0);
  EXPECT_EQ(w16::_mkdir("c:\\app"), -1);
  EXPECT_EQ(w16::_mkdir("C:\\NO\\PARENT"), -1);
  // A pattern names no new file or directory.
  EXPECT_EQ(w16::_mkdir("C:\\K*V"), -1);
  EXPECT_EQ(w16::_lcreat("C:\\A?.TXT", 0), w16::HFILE_ERROR);
  EXPECT_EQ(w16::rename("C:\\TAKEN.TXT", "C:\\T*.TXT"), -1);
  EXPECT_FALSE(fs::exists(c("K*V")));
  EXPECT_FALSE(fs::exists(c("A?.TXT")));
  EXPECT_EQ(w16::_chdir("C:\\APP"), 0);
  EXPECT_EQ(w16::_getcwd(), "C:\\APP");
  EXPECT_EQ(w16::_rmdir("C:\\APP"), -1) << "the current directory";
  EXPECT_EQ(w16::_chdir(".."), 0);
  EXPECT_EQ(w16::_getcwd(), "C:\\");
  touch(c("APP/FILE.TXT"));
  EXPECT_EQ(w16::_rmdir("C:\\APP"), -1) << "not empty";
  EXPECT_EQ(w16::_unlink("C:\\APP"), -1) << "a directory";
  EXPECT_EQ(w16::_unlink("C:\\APP\\FILE.TXT"), 0);
  EXPECT_EQ(w16::_unlink("C:\\APP\\FILE.TXT"), -1);
  EXPECT_EQ(w16::_rmdir("C:\\APP"), 0);
  EXPECT_EQ(w16::_chdir("C:\\APP"), -1);

  ASSERT_EQ(w16::_dos_setfileattr("C:\\TAKEN.TXT", w16::_A_RDONLY), 0u);
  EXPECT_EQ(w16::_unlink("C:\\TAKEN.TXT"), -1) << "read-only";
  EXPECT_TRUE(fs::exists(c("TAKEN.TXT")));

  // Drives are counted from 1 for A, so 3 is C and 26 is Z. A refused change leaves the current
  // drive as it was.
  EXPECT_EQ(w16::_getdrive(), 3);
  EXPECT_EQ(w16::_chdrive(26), 0);
  EXPECT_EQ(w16::_getdrive(), 26);
  EXPECT_EQ(w16::_chdrive(17), -1);
  EXPECT_EQ(w16::_chdrive(0), -1);
  EXPECT_EQ(w16::_getdrive(), 26);
}

TEST_F(FilesTest, FreeSpaceComesFromTheHostFileSystem) {
  struct statvfs host {};
  ASSERT_EQ(::statvfs(temp_.driveC().c_str(), &host), 0);
  w16::DiskFree free;
  ASSERT_EQ(w16::_dos_getdiskfree(3, &free), 0u);
  EXPECT_EQ(free.bytes_per_sector, 512u);
  // A cluster is one fragment of the host file system, so cluster counts compare directly with
  // f_bavail; a fragment of 4096 bytes would give 8 sectors. The margin of 1024 allows for other
  // programs writing between the two calls.
  EXPECT_EQ(static_cast<unsigned long long>(free.sectors_per_cluster) * 512, host.f_frsize);
  EXPECT_NEAR(static_cast<double>(free.avail_clusters), static_cast<double>(host.f_bavail), 1024.0);
  EXPECT_GE(free.total_clusters, free.avail_clusters);

  w16::DiskFree current;
  EXPECT_EQ(w16::_dos_getdiskfree(0, &current), 0u);  // the current drive is C:
  EXPECT_EQ(current.total_clusters, free.total_clusters);
  EXPECT_EQ(w16::_dos_getdiskfree(17, &free), w16::kDosInvalidDrive);
  EXPECT_EQ(w16::_dos_getdiskfree(99, &free), w16::kDosInvalidDrive);
}

// The kernel copy continues from both positions and stops where the source ends.
TEST_F(FilesTest, CopyFileRangeCopiesFromBothPositions) {
  std::ofstream(c("FROM.BIN"), std::ios::binary) << "0123456789";
  std::ofstream(c("TO.BIN"), std::ios::binary) << "ab";
  const w16::HFILE from = w16::_lopen("C:\\FROM.BIN", w16::OF_READ);
  const w16::HFILE to = w16::_lopen("C:\\TO.BIN", w16::OF_READWRITE);
  ASSERT_NE(from, w16::HFILE_ERROR);
  ASSERT_NE(to, w16::HFILE_ERROR);
  EXPECT_EQ(w16::_llseek(from, 4, 0), 4);
  EXPECT_EQ(w16::_llseek(to, 0, 2), 2);
  // From position 4 the first call copies 456; the second goes on with 789 and returns 3, though
  // 100 were asked for. Both land behind the "ab" already there.
  EXPECT_EQ(w16::copyFileRange(from, to, 3), 3);
  EXPECT_EQ(w16::copyFileRange(from, to, 100), 3) << "the source ends";
  EXPECT_EQ(w16::copyFileRange(to, from, 1), w16::HFILE_ERROR) << "FROM.BIN is read-only here";
  w16::_lclose(from);
  w16::_lclose(to);
  std::ifstream in(c("TO.BIN"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "ab456789");
}

// A stated free space is reported to the byte; a value that is no number is ignored.
TEST_F(FilesTest, FreeSpaceStatedInTheMachineSettingsIsReportedExactly) {
  struct Case {
    const char* value;
    unsigned long long bytes;  // 0: the host's figure is reported
    unsigned sector;
  };
  // The sector size must divide the stated figure for the product to come out exactly. The rows
  // fit the largest power of two up to 512 that does: 1536 is 3 × 512, 100 is 25 × 4, and the odd
  // 1048575 needs sectors of 1 byte.
  const Case cases[] = {
      {"1048576", 1048576, 512}, {"1048575", 1048575, 1}, {"3072", 3072, 512}, {"1536", 1536, 512},
      {"100", 100, 4},           {"0", 0, 512},           {"10 MB", 0, 512},
  };
  for (const Case& test : cases) {
    std::ofstream(w16::machineSettingsPath(), std::ios::binary)
        << "[Machine]\r\nWindowsVersion=3.10\r\n[FreeSpace]\r\nC=" << test.value << "\r\n";
    w16::DiskFree free;
    ASSERT_EQ(w16::_dos_getdiskfree(3, &free), 0u) << test.value;
    const unsigned long long reported = static_cast<unsigned long long>(free.avail_clusters) *
                                        free.sectors_per_cluster * free.bytes_per_sector;
    // This row and the stated 0 both have 0 bytes in the table, so the text tells them apart: a
    // stated 0 is reported as 0, while this one falls back to the host.
    if (std::string(test.value) == "10 MB") {
      EXPECT_GT(reported, 0u) << "the host's free space";
      continue;
    }
    EXPECT_EQ(reported, test.bytes) << test.value;
    EXPECT_EQ(free.bytes_per_sector, test.sector) << test.value;
  }
}

}  // namespace
