// SETUP's pieces in process: where it copies from and to, SETUP.DAT's display text, and the
// date rule of CopyIfNewer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "setup/bootstrap_paths.h"
#include "setup/copy_if_newer.h"
#include "setup/display_text.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/environment.h"
#include "w16/core/files.h"
#include "w16/core/process.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;

// Shared by the two text suites below. The name becomes part of the test's name, so it has to be
// unique within its suite and made of letters and digits.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

class SourceDirectory : public ::testing::TestWithParam<TextCase> {};

TEST_P(SourceDirectory, IsTheProgramsFolderInUpperCase) {
  EXPECT_EQ(setup::SourceDirectoryOf(GetParam().input), GetParam().expected);
}

// The long path has 3 + 120 + 10 = 133 characters, so a cut at 129 would fall inside the file
// name, behind the last backslash, and the folder still comes out whole with 123. In "k\xe9t" the
// hex escape ends at t, which is no hex digit; the byte E9 stays while its ASCII neighbours become
// K and T.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceDirectory,
    ::testing::Values(TextCase{"DriveRootKeepsItsBackslash", "A:\\SETUP.EXE", "A:\\"},
                      TextCase{"FolderHasNoBackslash", "c:\\disk\\setup.exe", "C:\\DISK"},
                      TextCase{"NestedFolder", "C:\\A\\B\\SETUP.EXE", "C:\\A\\B"},
                      TextCase{"OnlyAsciiIsUpperCased", "c:\\k\xe9t\\setup.exe", "C:\\K\xe9T"},
                      TextCase{"ReadInto129Characters",
                               "C:\\" + std::string(120, 'a') + "\\SETUP.EXE",
                               "C:\\" + std::string(120, 'A')}),
    [](const auto& info) { return std::string(info.param.name); });

// Both spellings of the folder lead to the same result: "32\" takes the place of a trailing
// backslash or is appended where there is none.
TEST(System32Form, ReplacesTheTrailingBackslash) {
  EXPECT_EQ(setup::System32Form("C:\\WINDOWS\\SYSTEM\\"), "C:\\WINDOWS\\SYSTEM32\\");
  EXPECT_EQ(setup::System32Form("C:\\WINDOWS\\SYSTEM"), "C:\\WINDOWS\\SYSTEM32\\");
}

class DisplayText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DisplayText, IsTheFirstLine) {
  EXPECT_EQ(setup::DisplayTextOf(GetParam().input), GetParam().expected);
}

// The NUL case passes its length, 7, because the plain string constructor would stop at the NUL
// and the test would see just "ab". The cut case offers 250 characters and expects the first 199,
// so the limit applies before the line end is reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayText,
    ::testing::Values(TextCase{"EndsAtCrLf", "KVTX WIN 3.2\r\nsecond\r\n", "KVTX WIN 3.2"},
                      TextCase{"ALoneLineFeedDoesNotEndIt", "one\ntwo\r\nthree", "one\ntwo"},
                      TextCase{"WithoutCrLfTheWholeFile", "no line end", "no line end"},
                      TextCase{"CutAt199", std::string(250, 'x') + "\r\n", std::string(199, 'x')},
                      TextCase{"EndsAtANul", std::string("ab\0cd\r\n", 7), "ab"},
                      TextCase{"Empty", "", ""}, TextCase{"EmptyFirstLine", "\r\nsecond", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy of SETUP's programs by DOS date, then time: a target is replaced only by a newer
// source, and nothing is copied for a module that runs.
struct StampCase {
  const char* name;
  // The stamp of the target already in place; `offered` is the stamp of the source.
  w16::DosDateTime installed;
  w16::DosDateTime offered;
  bool replaced;
};

// Packs a date the DOS way: years since 1980 from bit 9, month from bit 5, day below. 1 March 1998
// is 18 << 9 | 3 << 5 | 1 = 0x2461. Later dates give larger numbers, so they can be compared as
// integers.
constexpr std::uint16_t date(int year, int month, int day) {
  return static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
}
// Hours start at bit 11 and minutes at bit 5; the seconds stay 0. 10:00 gives 0x5000.
constexpr std::uint16_t time(int hour, int minute) {
  return static_cast<std::uint16_t>(hour << 11 | minute << 5);
}

class CopyIfNewer : public ::testing::TestWithParam<StampCase> {
 protected:
  // The root member already exists when this runs. The current directory becomes C:\DISK because
  // the tests name their source without a folder, and a fatal failure here keeps the test body
  // from running.
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    w16::setClock(std::make_unique<w16::VirtualClock>());
    fs::create_directories(root.driveC() / "DISK");
    fs::create_directories(root.driveC() / "PROG");
    ASSERT_TRUE(w16::setCurrentDrive('C'));
    ASSERT_TRUE(w16::setCurrentDirectory("C:\\DISK"));
  }
  void put(const char* dosPath, const char* text, w16::DosDateTime stamp) {
    const w16::HFILE file = w16::_lcreat(dosPath, 0);
    ASSERT_NE(file, w16::HFILE_ERROR);
    w16::_lwrite(file, text, std::char_traits<char>::length(text));
    // The stamp is set after the last write, which would itself touch the file's time, and before
    // the close, because the call needs the open handle.
    w16::_dos_setftime(file, stamp.date, stamp.time);
    w16::_lclose(file);
  }
  // Reads through the host file system, so the path is relative to C: and uses forward slashes. A
  // missing file gives an empty string, which matches neither of the texts put in place.
  std::string read(const char* relative) {
    std::ifstream in(root.driveC() / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  w16::testing::TempRoot root;
};

TEST_P(CopyIfNewer, ReplacesOnlyByANewerFile) {
  const StampCase& c = GetParam();
  put("C:\\DISK\\UNSETUP.EX_", "from the disk", c.offered);
  put("C:\\PROG\\UNSETUP.EXE", "installed", c.installed);
  // The result is 0 whether or not the file was replaced, so only the target's text tells the two
  // apart. The source holds plain text under its .EX_ name and is expected to arrive unchanged.
  EXPECT_EQ(setup::CopyIfNewer("UNSETUP.EX_", "C:\\PROG\\UNSETUP.EXE"), 0);
  EXPECT_EQ(read("PROG/UNSETUP.EXE"), c.replaced ? "from the disk" : "installed");
}

// The first two cases set date against time: 2 March 9:00 counts as newer than 1 March 10:00
// although its time is earlier. Equal stamps keep the installed file.
INSTANTIATE_TEST_SUITE_P(Cases, CopyIfNewer,
                         ::testing::Values(StampCase{"LaterDate",
                                                     {date(1998, 3, 1), time(10, 0)},
                                                     {date(1998, 3, 2), time(9, 0)},
                                                     true},
                                           StampCase{"EarlierDate",
                                                     {date(1998, 3, 2), time(9, 0)},
                                                     {date(1998, 3, 1), time(10, 0)},
                                                     false},
                                           StampCase{"SameDateLaterTime",
                                                     {date(1998, 3, 1), time(9, 0)},
                                                     {date(1998, 3, 1), time(10, 0)},
                                                     true},
                                           StampCase{"SameDateAndTime",
                                                     {date(1998, 3, 1), time(10, 0)},
                                                     {date(1998, 3, 1), time(10, 0)},
                                                     false},
                                           StampCase{"SameDateEarlierTime",
                                                     {date(1998, 3, 1), time(10, 0)},
                                                     {date(1998, 3, 1), time(9, 0)},
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyIfNewer, CopiesWhenThereIsNoTarget) {
  put("C:\\DISK\\UNSETUP.EX_", "from the disk", {date(1998, 3, 1), 0});
  EXPECT_EQ(setup::CopyIfNewer("UNSETUP.EX_", "C:\\PROG\\UNSETUP.EXE"), 0);
  EXPECT_EQ(read("PROG/UNSETUP.EXE"), "from the disk");
  // A source that does not exist is reported as 1, unlike a copy that was merely not needed.
  EXPECT_EQ(setup::CopyIfNewer("NONE.EX_", "C:\\PROG\\NONE.EXE"), 1);
}

TEST_F(CopyIfNewer, LeavesARunningProgramAlone) {
  // This test's own module runs on the root; a source of that module name is not copied.
  w16::registerThisProgram();
  // Taking the name from moduleName() keeps the test independent of what its own executable is
  // called.
  const std::string source = w16::moduleName() + ".EX_";
  put(("C:\\DISK\\" + source).c_str(), "from the disk", {date(1998, 3, 1), 0});
  // With no target in place the copy would go ahead, as in the test before; what stops it is the
  // running module. That still counts as success, hence 0.
  EXPECT_EQ(setup::CopyIfNewer(source, "C:\\PROG\\RUNNING.EXE"), 0);
  EXPECT_FALSE(fs::exists(root.driveC() / "PROG" / "RUNNING.EXE"));
}

}  // namespace
