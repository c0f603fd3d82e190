/*
 * Runs the file helpers on real files: tests prepare and inspect them through the host file
 * system, but call the helpers with DOS paths, so path mapping and case folding are exercised as
 * well. Each test begins with a new drive whose current directory C:\APP holds three small files,
 * and with local time pinned to the virtual clock. Derived fixtures add a parameter table or
 * compressed input. Results are mostly small codes or optional values, and the tests also check
 * what a failed call leaves behind.
 */
#include "setupsupport/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "setupsupport/file_object.h"
#include "setupsupport/local_time.h"
#include "setupsupport/sound.h"
#include "tests/support/case_name.h"
#include "tests/support/peer.h"
#include "tests/support/temp_root.h"
#include "tools/disktool/szdd_compressor.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/files.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"

namespace {

namespace fs = std::filesystem;
using namespace setupsupport;

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    w16::setClock(std::make_unique<w16::VirtualClock>());
    ::setenv("W16_LOCALTIME", "1998-03-21 14:05:09", 1);
    // The time has to be read right after the reset: that ties 14:05:09.00 to clock zero, from
    // which the temporary names are built.
    w16::resetLocalTime();
    (void)w16::localMilliseconds();
    fs::create_directories(c() / "APP");
    put("APP/A.TXT", "alpha");
    put("APP/B.TXT", "bravo!");
    put("APP/C.DAT", "c");
    // Relative names such as A.TXT and B.TXT in the tests resolve to C:\APP because of these two
    // calls.
    ASSERT_TRUE(w16::setCurrentDrive('C'));
    ASSERT_TRUE(w16::setCurrentDirectory("C:\\APP"));
  }
  void TearDown() override {
    ::unsetenv("W16_LOCALTIME");
    w16::resetLocalTime();
  }
  fs::path c() const { return root.driveC(); }
  // Replaces an existing file, but does not create directories: the one in the name has to exist,
  // or nothing is written and no error shows.
  void put(const std::string& name, const std::string& text) const {
    std::ofstream(c() / name, std::ios::binary) << text;
  }
  // A missing file and an empty one both read as "", so tests that need absence ask fs::exists
  // instead.
  std::string read(const std::string& name) const {
    std::ifstream in(c() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  w16::testing::TempRoot root;
};

TEST_F(Files, ExistenceSizeAndDeletionByPattern) {
  EXPECT_TRUE(FileExists("C:\\APP\\*.TXT"));
  EXPECT_TRUE(FileExists("c:\\app\\b.txt"));
  EXPECT_FALSE(FileExists("C:\\APP\\*.BAK"));
  EXPECT_FALSE(FileExists("C:\\NOWHERE\\A.TXT"));
  EXPECT_EQ(FileSizeBySearch("C:\\APP\\B.TXT", 0), 6);
  // No match is -1, which keeps it apart from an empty file.
  EXPECT_EQ(FileSizeBySearch("C:\\APP\\X.TXT", 0), -1);
  // The result is a status and not a count: 1 when nothing matched, 0 after the two .TXT files are
  // deleted.
  EXPECT_EQ(DeleteMatching("C:\\APP\\*.BAK"), 1);
  EXPECT_EQ(DeleteMatching("C:\\APP\\*.TXT"), 0);
  EXPECT_FALSE(FileExists("C:\\APP\\*.TXT"));
  EXPECT_TRUE(FileExists("C:\\APP\\C.DAT"));
}

struct PathCase {
  const char* path;
  const char* directory;
  const char* withBackslash;
};

class PathParts : public ::testing::TestWithParam<PathCase> {};

// The directory part keeps its final backslash and is empty when the path has none. A backslash is
// added only where one is missing, so "C:\" stays as it is while an empty path becomes "\".
TEST_P(PathParts, DirectoryPartAndBackslash) {
  EXPECT_EQ(DirectoryPart(GetParam().path), GetParam().directory) << GetParam().path;
  EXPECT_EQ(AppendBackslash(GetParam().path), GetParam().withBackslash) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathParts,
    ::testing::Values(PathCase{"C:\\APP\\A.TXT", "C:\\APP\\", "C:\\APP\\A.TXT\\"},
                      PathCase{"C:\\", "C:\\", "C:\\"}, PathCase{"A.TXT", "", "A.TXT\\"},
                      PathCase{"", "", "\\"}),
    [](const auto& info) { return w16::testing::caseName(info.param.path); });

// The number replaces the extension and the first free one wins: with .001 and .002 taken, the
// result is A.003. A name without a dot has no extension to replace and yields no value.
TEST_F(Files, BackupNamesCountUpAndNeedADot) {
  EXPECT_EQ(NextBackupName("C:\\APP\\A.TXT").value_or("-"), "C:\\APP\\A.001");
  put("APP/A.001", "");
  put("APP/A.002", "");
  EXPECT_EQ(NextBackupName("C:\\APP\\A.TXT").value_or("-"), "C:\\APP\\A.003");
  EXPECT_FALSE(NextBackupName("C:\\APP\\README"));
}

TEST_F(Files, ChangeDirectoryAndCurrentDirectory) {
  fs::create_directories(c() / "WORK");
  EXPECT_EQ(ChangeDirectory("c:\\work\\"), 0);
  EXPECT_EQ(GetCurrentDir(), "C:\\WORK");
  EXPECT_EQ(ChangeDirectory("C:\\"), 0);
  EXPECT_EQ(GetCurrentDir(), "C:\\");
  EXPECT_EQ(ChangeDirectory("C:"), 0);
  EXPECT_EQ(ChangeDirectory("C:\\MISSING"), -1);
  EXPECT_EQ(ChangeDirectory("Q:\\"), -1) << "a drive without a link";
  // The two failed changes before this leave the current directory where it was.
  EXPECT_EQ(GetCurrentDir(), "C:\\");
  // The limit includes the terminating zero, so 3 leaves room for the two characters "C:".
  EXPECT_EQ(GetCurrentDir(3), "C:");
}

struct ProbeCase {
  const char* path;
  int result;
};

// Deriving from Files gives each case its own drive. Otherwise directories left by one case, such
// as C:\NEW\ONE, could turn the next result into 4.
class ProbeDirectoryTest : public Files, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeDirectoryTest, Results) {
  EXPECT_EQ(ProbeDirectory(GetParam().path), GetParam().result) << GetParam().path;
  // Whatever the result, no scratch file of this name may stay behind in the probed directory.
  EXPECT_FALSE(FileExists(std::string(GetParam().path) + "\\MD024687.531"));
}

// An existing directory gives 4. Missing ones give 0 down to six levels, and a seventh gives 2. A
// thirteen-character name without an extension does not fit 8.3 and gives 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeDirectoryTest,
    ::testing::Values(ProbeCase{"C:\\APP", 4}, ProbeCase{"C:\\NEW\\ONE\\TWO", 0},
                      ProbeCase{"C:\\NEW\\ONE\\", 0}, ProbeCase{"C:\\1\\2\\3\\4\\5\\6", 0},
                      ProbeCase{"C:\\1\\2\\3\\4\\5\\6\\7", 2}, ProbeCase{"C:\\THIRTEENCHARS", 3},
                      ProbeCase{"C:\\APP\\A.TXT\\SUB", 1}),  // a file is in the way
    [](const auto& info) { return w16::testing::caseName(info.param.path); });

TEST_F(Files, DaoDirectoryIsCreatedUnderWindows) {
  EXPECT_EQ(DaoDirectory(), "C:\\WINDOWS\\MSAPPS\\DAO");
  EXPECT_EQ(EnsureDaoDirectory(), 0);
  EXPECT_TRUE(fs::is_directory(c() / "WINDOWS" / "MSAPPS" / "DAO"));
  // The second call finds the directory made by the first and returns 4, the code ProbeDirectory
  // also gives for an existing one.
  EXPECT_EQ(EnsureDaoDirectory(), 4);
}

struct CopyCase {
  const char* source;
  const char* target;
  int result;
};

class PlainCopyTest : public Files, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(PlainCopyTest, Results) {
  const auto& c = GetParam();
  EXPECT_EQ(PlainCopy(c.source, c.target), c.result) << c.source << " -> " << c.target;
  // Opening a target for writing empties it, so a copy onto itself that went unnoticed would
  // destroy the source. The table reaches the same file by other letter case, by ".." and by a
  // relative name.
  EXPECT_EQ(read("APP/A.TXT"), "alpha") << "the source is never harmed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainCopyTest,
    ::testing::Values(CopyCase{"C:\\APP\\A.TXT", "C:\\APP\\COPY.TXT", kCopyOk},
                      CopyCase{"C:\\APP\\A.TXT", "c:\\app\\a.txt", kCopySameFile},
                      CopyCase{"C:\\APP\\A.TXT", "C:\\WINDOWS\\..\\APP\\A.TXT", kCopySameFile},
                      CopyCase{"A.TXT", "C:\\APP\\A.TXT", kCopySameFile},
                      CopyCase{"C:\\APP\\NONE.TXT", "C:\\APP\\COPY.TXT", kCopySourceMissing},
                      CopyCase{"C:\\APP\\A.TXT", "C:\\NODIR\\COPY.TXT", kCopyTargetFailed}),
    [](const auto& info) {
      return w16::testing::caseName(std::string(info.param.source) + " to " + info.param.target);
    });

TEST_F(Files, PlainCopyReplacesTheTargetAndCopiesTheDate) {
  // 10000 is no multiple of the 4096 passed to PlainCopy below: 2 x 4096 = 8192 leaves 1808. The
  // different last byte makes a lost or misplaced tail show up.
  std::string big(10000, 'x');
  big[9999] = 'y';
  put("APP/BIG.BIN", big);
  put("APP/OUT.BIN", "old contents");
  const w16::HFILE source = w16::_lopen("C:\\APP\\BIG.BIN", w16::OF_READWRITE);
  ASSERT_NE(source, w16::HFILE_ERROR);
  // Packed DOS date and time. 0x2475 is year 18 after 1980, month 3, day 21; 0x70A4 is hour 14,
  // minute 5 and 4 two-second units. Seconds are therefore even, and the copy shows 14:05:08.
  ASSERT_EQ(w16::_dos_setftime(source, 0x2475, 0x70A4), 0u);
  w16::_lclose(source);

  EXPECT_EQ(PlainCopy("C:\\APP\\BIG.BIN", "C:\\APP\\OUT.BIN", 4096), kCopyOk);
  EXPECT_EQ(read("APP/OUT.BIN"), big);
  FileObject copy;
  ASSERT_TRUE(copy.Open("C:\\APP\\OUT.BIN", w16::OF_READ));
  EXPECT_EQ(FormatDateTime("DD/MM/CCYY HH:XX:SS", copy.GetDateTime().value_or(0)),
            "21/03/1998 14:05:08");
}

// The source has to be opened before the target is created, or a missing source would cost the
// user the installed file.
TEST_F(Files, PlainCopyOfAMissingSourceKeepsTheTarget) {
  put("APP/OUT.BIN", "installed before");
  EXPECT_EQ(PlainCopy("C:\\APP\\NONE.BIN", "C:\\APP\\OUT.BIN", 4096), kCopySourceMissing);
  EXPECT_EQ(read("APP/OUT.BIN"), "installed before");
}

// ExpandCopy is PlainCopy reading through the LZ expansion: the expanded size is what must fit,
// and a body that ends early is a read error whose partial target goes.
class ExpandingCopy : public Files {
 protected:
  // A cut of 0 keeps the whole packed file; another value keeps that many leading bytes. It has to
  // be below the packed length, since resize would otherwise pad with zeros.
  void putCompressed(const std::string& name, const std::string& text, std::size_t cut = 0) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto packed = disktool::compressSzdd(bytes, 'T');
    if (cut != 0) packed.resize(cut);
    put(name, std::string(packed.begin(), packed.end()));
  }
  // Rewrites w16.ini as a whole, so the version is stated again with each call and a later figure
  // replaces the earlier one.
  void stateFreeSpace(long long bytes) {
    std::ofstream(root.path() / "w16.ini", std::ios::binary)
        << "[Machine]\r\nWindowsVersion=3.10\r\n[FreeSpace]\r\nC=" << bytes << "\r\n";
  }
  // 9007 bytes: a long run that packs to far less than its size, and an ending that appears only
  // if expansion reaches the last byte.
  const std::string text = std::string(9000, 'k') + "the end";
};

TEST_F(ExpandingCopy, ExpandsACompressedFileAndCopiesAPlainOne) {
  putCompressed("APP/PACKED.TX_", text);
  EXPECT_EQ(setupsupport::ExpandCopy("C:\\APP\\PACKED.TX_", "C:\\APP\\OUT.TXT"), kCopyOk);
  EXPECT_EQ(read("APP/OUT.TXT"), text);
  // A file without the compressed format passes through ExpandCopy unchanged.
  EXPECT_EQ(setupsupport::ExpandCopy("C:\\APP\\B.TXT", "C:\\APP\\OUT.TXT"), kCopyOk);
  EXPECT_EQ(read("APP/OUT.TXT"), "bravo!");
  EXPECT_EQ(PlainCopy("C:\\APP\\PACKED.TX_", "C:\\APP\\OUT.TXT"), kCopyOk);
  EXPECT_EQ(read("APP/OUT.TXT"), read("APP/PACKED.TX_")) << "PlainCopy never expands";
}

TEST_F(ExpandingCopy, ATruncatedBodyIsAReadErrorAndLeavesNoTarget) {
  // The SZDD header takes 14 bytes, so 40 keep it whole along with the expanded size it states.
  // The copy starts normally and fails only when the body runs out.
  putCompressed("APP/PACKED.TX_", text, 40);
  put("APP/OUT.TXT", "installed before");
  EXPECT_EQ(setupsupport::ExpandCopy("C:\\APP\\PACKED.TX_", "C:\\APP\\OUT.TXT"), kCopyReadError);
  // Unlike with a missing source, the earlier target is lost here: it was already being
  // overwritten when the read failed.
  EXPECT_FALSE(fs::exists(c() / "APP" / "OUT.TXT"));
}

TEST_F(ExpandingCopy, TheExpandedSizeMustBeLessThanTheFreeSpace) {
  putCompressed("APP/PACKED.TX_", text);
  // Exactly as much free space as the text needs, 9007 bytes, is still refused; 9008 is enough.
  // Comparing the much smaller packed size would let the first copy start.
  stateFreeSpace(static_cast<long long>(text.size()));
  EXPECT_EQ(setupsupport::ExpandCopy("C:\\APP\\PACKED.TX_", "C:\\APP\\OUT.TXT"), kCopyNoSpace);
  EXPECT_FALSE(fs::exists(c() / "APP" / "OUT.TXT"));
  stateFreeSpace(static_cast<long long>(text.size()) + 1);
  EXPECT_EQ(setupsupport::ExpandCopy("C:\\APP\\PACKED.TX_", "C:\\APP\\OUT.TXT"), kCopyOk);
}

TEST_F(Files, FreeSpaceInKilobytesIsBytesOver1024) {
  // Other programs write to the same disk meanwhile: the kilobytes lie between the bytes read
  // before and after.
  const std::int64_t before = FreeDiskSpace("c:\\anything", false);
  ASSERT_GT(before, 0);
  const std::int64_t kilobytes = FreeDiskSpace("C:", true);
  const std::int64_t after = FreeDiskSpace("c:\\anything", false);
  // The lower of the two readings bounds from below and the higher from above, because free space
  // may grow or shrink between the calls. Division by 1024 drops the remainder.
  EXPECT_GE(kilobytes, std::min(before, after) / 1024);
  EXPECT_LE(kilobytes, std::max(before, after) / 1024);
  EXPECT_GT(kilobytes, 0);
  EXPECT_EQ(FreeDiskSpace("Q:\\", false), -1);
}

TEST_F(Files, FreshTempNamesComeFromTheClockAndAreNotCreated) {
  const std::string first = FreshTempName("C:\\WINDOWS");
  EXPECT_EQ(first, "C:\\WINDOWS\\14050900.TMP");
  // A name is only proposed. Until the caller creates the file, another call at the same clock
  // time returns it again.
  EXPECT_EQ(FreshTempName("C:\\WINDOWS\\"), first) << "not created: the same name again";
  put("WINDOWS/14050900.TMP", "");
  // 14050900 now exists, so the number goes up by one.
  EXPECT_EQ(FreshTempName("C:\\WINDOWS"), "C:\\WINDOWS\\14050901.TMP");
  // Only the directory is compared, the 11 characters of C:\WINDOWS\, since the rest of the name
  // is not fixed here.
  EXPECT_EQ(TempFileName().substr(0, 11), "C:\\WINDOWS\\");
}

TEST_F(Files, FindFileAndVolumeLabel) {
  EXPECT_EQ(FindFile("C:\\APP\\A.TXT").value_or("-"), "C:\\APP\\A.TXT");
  EXPECT_FALSE(FindFile("C:\\APP\\Z.TXT"));
  // A bare name is found in the current directory and comes back as a full path.
  EXPECT_EQ(FindFile("B.TXT").value_or("-"), "C:\\APP\\B.TXT");
  put("WINDOWS/TOOL.EXE", "");
  EXPECT_EQ(FindFile("TOOL.EXE").value_or("-"), "C:\\WINDOWS\\TOOL.EXE");  // along PATH
  EXPECT_FALSE(FindFile("NOTHING.EXE"));

  EXPECT_FALSE(VolumeLabel("C"));
  put(".windows-label", "DISK.1\n");
  // The dot and the line end of the label file are dropped.
  EXPECT_EQ(VolumeLabel("C").value_or("-"), "DISK1");
  EXPECT_EQ(VolumeLabel("").value_or("-"), "DISK1");
}

TEST_F(Files, FileObjectLinesSizeSeekAndTruncate) {
  FileObject file;
  ASSERT_TRUE(file.Create("C:\\APP\\LINES.TXT", w16::OF_READWRITE));
  EXPECT_TRUE(file.WriteLine("first"));
  EXPECT_TRUE(file.WriteLine(""));
  // Only CR LF ends a line, so the lone CR and the lone LF stay part of the text.
  std::string odd = "lone\rCR and\nLF";
  EXPECT_EQ(file.Write(odd.data(), odd.size()), static_cast<long>(odd.size()));
  // 7 bytes for "first" and its CR LF, 2 for the empty line and 14 for the odd text make 23.
  EXPECT_EQ(file.Size(), 7 + 2 + static_cast<long>(odd.size()));
  EXPECT_EQ(file.Seek(0, 0), 0);
  EXPECT_EQ(file.ReadLine().value_or("-"), "first");
  EXPECT_EQ(file.ReadLine().value_or("-"), "");
  EXPECT_EQ(file.ReadLine().value_or("-"), odd);
  // The end of the file gives no value, which tells it apart from the empty line read above. The
  // last line counts although no CR LF follows it.
  EXPECT_FALSE(file.ReadLine());
  EXPECT_EQ(file.Seek(2, 0), 2);
  // A line longer than the limit is split, not shortened: from offset 2 the limit takes "rs" and
  // the next call "t" with its CR LF. That leaves the position at 7, where Truncate cuts.
  EXPECT_EQ(file.ReadLine(2).value_or("-"), "rs");
  EXPECT_EQ(file.ReadLine().value_or("-"), "t");
  EXPECT_TRUE(file.Truncate());  // at offset 7
  EXPECT_EQ(file.Size(), 7);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(read("APP/LINES.TXT"), "first\r\n");
}

TEST_F(Files, LinesOnARawHandle) {
  const w16::HFILE handle = w16::_lcreat("C:\\APP\\RAW.TXT", 0);
  ASSERT_NE(handle, w16::HFILE_ERROR);
  EXPECT_TRUE(WriteLine(handle, "one"));
  EXPECT_TRUE(WriteLine(handle, std::string(600, 'x')));  // longer than one read
  EXPECT_EQ(w16::_llseek(handle, 0, 0), 0);
  EXPECT_EQ(ReadLine(handle).value_or("-"), "one");
  // Reading "one" has to leave the handle right behind its CR LF, or this line would come back
  // without its beginning.
  EXPECT_EQ(ReadLine(handle).value_or("-"), std::string(600, 'x'));
  EXPECT_FALSE(ReadLine(handle));
  w16::_lclose(handle);
}

TEST_F(Files, LzFileObjectReadsButNeverWrites) {
  LzFileObject reader;
  ASSERT_TRUE(reader.Open("C:\\APP\\B.TXT", w16::OF_READ));
  char buffer[16] = {};
  EXPECT_EQ(reader.Read(buffer, sizeof buffer), 6);
  EXPECT_STREQ(buffer, "bravo!");
  EXPECT_EQ(reader.Write("x", 1), -1);
  EXPECT_EQ(reader.Seek(1, 0), 1);
  EXPECT_EQ(reader.ReadLine().value_or("-"), "ravo!");
  reader.Close();
  EXPECT_EQ(read("APP/B.TXT"), "bravo!");
}

TEST_F(Files, LzFileObjectExpandsACompressedFile) {
  put("APP/PACKED.TXT", "hello hello hello world\r\nline two\r\n");
  const std::string command =
      "cd '" + (c() / "APP").string() + "' && mscompress PACKED.TXT 2>/dev/null";
  // If the tool fails or writes no output, the test ends up in the missing-peer branch and does
  // not blame the reader.
  if (std::system(command.c_str()) != 0 || !fs::exists(c() / "APP" / "PACKED.TXT_"))
    W16_PEER_MISSING() << "mscompress is needed (scripts/install-deps.sh installs it)";
  LzFileObject reader;
  ASSERT_TRUE(reader.Open("C:\\APP\\PACKED.TXT_", w16::OF_READ | w16::OF_SHARE_DENY_NONE));
  // The size is that of the expanded text: 23 + 2 for the first line and 8 + 2 for the second.
  EXPECT_EQ(reader.Size(), 35);
  EXPECT_EQ(reader.ReadLine().value_or("-"), "hello hello hello world");
  EXPECT_EQ(reader.ReadLine().value_or("-"), "line two");
  EXPECT_FALSE(reader.ReadLine());
}

TEST_F(Files, WavesPlayWhenTheFileExists) {
  std::vector<std::string> lines;
  w16::transcript::setSink([&](std::string_view line) { lines.emplace_back(line.substr(9)); });
  put("APP/DING.WAV", "RIFF");
  // The extension is replaced by .WAV before the file is looked for, so DING.XYZ plays DING.WAV.
  EXPECT_TRUE(PlayWave("C:\\APP\\DING.XYZ", true));
  EXPECT_FALSE(PlayWave("C:\\APP\\DONG", false));
  StopSound();
  w16::transcript::setSink({});
  // The failed DONG call leaves no entry of its own in the transcript.
  const std::vector<std::string> expected = {"sound play C:\\APP\\DING.WAV async", "sound stop"};
  EXPECT_EQ(lines, expected);
  // The dot belongs to the directory, so the name has no extension to replace and .WAV is
  // appended.
  EXPECT_EQ(WaveFileName("C:\\A.B\\DING"), "C:\\A.B\\DING.WAV");
}

}  // namespace
