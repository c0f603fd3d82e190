/*
 * Writes entries through the debug log and compares the file they leave on a temporary drive C
 * byte for byte. The fixture pins local time and installs a virtual clock, so the startup banner
 * carries a known timestamp. Log state and string table outlive a test, so the fixture clears
 * both. The log starts out enabled without a string table; once a table is installed, the
 * program's profile decides whether and where it writes.
 */
#include "setupsupport/debug_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "setupsupport/local_time.h"
#include "setupsupport/string_table.h"
#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/process_registry.h"
#include "w16/core/profile.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/ui.h"
#include "w16/ui/ui_script.h"

namespace {

using namespace setupsupport;

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w16::ensureRoot());
    ::setenv("W16_LOCALTIME", "1998-03-21 14:05:09", 1);
    w16::setClock(std::make_unique<w16::VirtualClock>());
    w16::resetLocalTime();
    ResetDebugLog();
  }
  void TearDown() override {
    // An empty table puts back the state without an application, which the GlobalStart test
    // depends on.
    SetStringTable({});
    ResetDebugLog();
    ::unsetenv("W16_LOCALTIME");
    w16::resetLocalTime();
  }
  // The name is a host path under drive C with forward slashes. Binary mode keeps CR LF visible,
  // and a file that does not exist reads as an empty string.
  std::string logText(const char* name = "DEBUG.DBG") const {
    std::ifstream in(root.driveC() / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  w16::testing::TempRoot root;
};

// Three calls give one banner: it precedes the first entry only, and entries get no line end of
// their own.
TEST_F(DebugLogTest, WithoutAnApplicationItLogsAsGlobalStart) {
  DebugLog("MLine: 'SET X = 1'\r\n");
  DebugLogNumber(-42);
  DebugLog("\r\n");
  EXPECT_EQ(logText(),
            "\n\n**** Application Startup - GlobalStart (21/03/1998 14:05:09) ****\n"
            "MLine: 'SET X = 1'\r\n-42\r\n");
}

TEST_F(DebugLogTest, AppendsToWhatIsThereAndReopensPerEntry) {
  std::ofstream(root.driveC() / "DEBUG.DBG", std::ios::binary) << "old run\n";
  DebugLog("a");
  // With the file gone, the second entry has to create it again. A handle kept open from "a" would
  // write to the deleted file, and a banner written per entry would show before "b".
  std::filesystem::remove(root.driveC() / "DEBUG.DBG");  // someone removes it meanwhile
  DebugLog("b");
  EXPECT_EQ(logText(), "b");
}

TEST_F(DebugLogTest, SwitchedOffByDefaultOnceTheProgramHasItsStrings) {
  SetStringTable([](unsigned id) { return id == kProgramTitleId ? std::string("Setup") : ""; });
  EXPECT_FALSE(DebugLogEnabled());
  DebugLog("nothing");
  EXPECT_FALSE(std::filesystem::exists(root.driveC() / "DEBUG.DBG"));
}

TEST_F(DebugLogTest, TheProgramsProfileSwitchesItOnAndNamesTheFile) {
  const std::string profile = w16::process::thisModuleName() + ".INI";
  ASSERT_TRUE(w16::WritePrivateProfileString("Debug", "Debug", "1", profile));
  ASSERT_TRUE(
      w16::WritePrivateProfileString("Debug", "OutputTo", "c:\\windows\\setup.log", profile));
  SetStringTable([](unsigned id) { return id == kProgramTitleId ? std::string("Setup") : ""; });
  DebugLog("Running: 'SETUP.SCR'\r\n");
  // The lower-case DOS path lands in the existing WINDOWS directory, while the new file keeps the
  // case given in the profile.
  EXPECT_EQ(logText("WINDOWS/setup.log"),
            "\n\n**** Application Startup - Setup (21/03/1998 14:05:09) ****\n"
            "Running: 'SETUP.SCR'\r\n");
}

// A log that cannot be written is said once, not once per entry, and the program goes on
// without it; a script the program runs is never a log.
TEST_F(DebugLogTest, ALogThatCannotBeWrittenIsReportedOnceAndLeftOff) {
  std::filesystem::create_directories(root.driveC() / "FOLDER");
  std::ofstream(root.driveC() / "SETUP.SCR", std::ios::binary) << "SET %A% = 1\r\n";
  const struct {
    const char* outputTo;
    bool protect;
  } cases[] = {
      {"C:\\NO\\DIR\\X.DBG", false},
      {"C:\\FOLDER", false},
      {"Q:\\DEBUG.DBG", false},
      {"c:\\setup.scr", true},
  };
  const std::string profile = w16::process::thisModuleName() + ".INI";
  for (const auto& c : cases) {
    // Without this reset, the "already reported" state of one case would silence the message box
    // expected in the next.
    ResetDebugLog();
    ASSERT_TRUE(w16::WritePrivateProfileString("Debug", "Debug", "1", profile));
    ASSERT_TRUE(w16::WritePrivateProfileString("Debug", "OutputTo", c.outputTo, profile));
    SetStringTable([](unsigned id) { return id == kProgramTitleId ? std::string("Setup") : ""; });
    if (c.protect) ProtectFromDebugLog("C:\\SETUP.SCR");
    auto script = w16::parseUiScript("answer IDOK\n");
    ASSERT_TRUE(script);
    w16::ui::installView(std::make_unique<w16::HeadlessView>(*script));
    std::vector<std::string> boxes;
    w16::transcript::setSink([&](std::string_view line) {
      // The first nine characters of a transcript line are a prefix, and "msgbox show" is the
      // eleven after them. substr throws on a line shorter than nine.
      if (line.substr(9, 11) == "msgbox show") boxes.emplace_back(line.substr(9));
    });
    for (int i = 0; i < 100; ++i) DebugLog("MLine: 'SET %A% = 1'\r\n");
    // The sink holds a reference to boxes, which ends with this iteration, so it has to be removed
    // first.
    w16::transcript::setSink({});
    w16::ui::installView(nullptr);
    ASSERT_EQ(boxes.size(), 1u) << c.outputTo;
    EXPECT_EQ(boxes[0],
              "msgbox show \"Failed to open debug file for writing\" \"Setup\" style=0x0000");
    EXPECT_FALSE(DebugLogEnabled()) << c.outputTo;
  }
  EXPECT_EQ(logText("SETUP.SCR"), "SET %A% = 1\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(root.driveC() / "FOLDER"));
}

TEST_F(DebugLogTest, DumpFormatsTwelveBytesToALine) {
  std::string bytes = "ABCDEFGHIJKL";
  // Appended as a character because a zero inside the literal would end the string there.
  bytes += '\0';
  bytes += "\xE9";
  DebugLogDump(bytes.data(), bytes.size());
  const std::string log = logText();
  // The banner's opening stars are followed by a space, so the first "****\n" is its end; 5 skips
  // the four stars and the newline.
  const std::string dump = log.substr(log.find("****\n") + 5);
  EXPECT_EQ(
      dump,
      " 65 A   66 B   67 C   68 D   69 E   70 F   71 G   72 H   73 I   74 J   75 K   76 L  \r\n"
      "  0 .  233 \xE9  \r\n");
}

}  // namespace
