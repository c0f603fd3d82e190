// The system components in-process: what the process cases cannot see (the font record of the
// root, WM_FONTCHANGE reaching another window, REGSVR started through the machine's programs)
// and the line rules of the CONFIG.SYS edit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scrx16/actions/config_sys.h"
#include "tests/scrx16/actions/actions_fixture.h"
#include "w16/core/font_resources.h"
#include "w16/core/profile.h"
#include "w16/core/window_registry.h"

namespace scrx16::testing {
namespace {

namespace fs = std::filesystem;

// A line is raised only when its number is below the one asked for, and whatever follows the
// number is dropped: BUFFERS=20,0 asked for 30 becomes BUFFERS=30. Each matching line is raised
// and counted, the spelling and indent before the equals sign are kept, and a keyword with no
// matching line is appended. FILES = 20 does not match because of the blank before the equals
// sign. A request of 0 or below leaves the keyword alone.
TEST(RaiseFilesAndBuffers, LinesOfTheKeywords) {
  const struct {
    std::vector<std::string> lines;
    int files, buffers;
    std::vector<std::string> raised;
    int changes;
  } cases[] = {
      {{"files=20", "BUFFERS=20,0"}, 30, 30, {"files=30", "BUFFERS=30"}, 2},
      {{"files=20"}, 10, 0, {"files=20"}, 0},
      {{"  Files=8 ; eight", "FILES=12"}, 30, 0, {"  Files=30", "FILES=30"}, 2},
      {{"FILES = 20", "REM FILES=9"}, 30, 0, {"FILES = 20", "REM FILES=9", "FILES=30"}, 1},
      {{"\tFILES=20"}, 30, 0, {"\tFILES=20", "FILES=30"}, 1},  // only blanks are trimmed
      {{"FILES=abc"}, 30, -5, {"FILES=30"}, 1},
      {{}, 30, 40, {"FILES=30", "BUFFERS=40"}, 2},
      {{}, 0, 0, {}, 0},
  };
  for (const auto& c : cases) {
    const RaisedConfig raised = RaiseFilesAndBuffers(c.lines, c.files, c.buffers);
    EXPECT_EQ(raised.lines, c.raised) << c.files << " " << c.buffers;
    EXPECT_EQ(raised.changes, c.changes) << c.files << " " << c.buffers;
  }
}

using SystemComponents = ActionsTest;

TEST_F(SystemComponents, FontsAreRecordedOnTheRootAndAnnounced) {
  // The length is given because the literal begins with a null byte, at which the constructor
  // would otherwise stop.
  const std::string font = std::string("\x00\x01\x00\x00\x00\x01", 6) + std::string(22, '\0');
  writeFile("WINDOWS/SYSTEM/KVTX.TTF", font);
  // Declared before the window, whose handler holds a reference to it, so that it is destroyed
  // after the window.
  std::vector<unsigned> seen;
  w16::TopLevelWindow peer("Peer", [&](const w16::WindowMessage& message) {
    seen.push_back(message.message);
    return 0;
  });
  EXPECT_EQ(
      run(scriptText({"REGISTERFONT(\"C:\\WINDOWS\\SYSTEM\\KVTX.TTF\")",
                      "REGISTERFONT(\"c:\\windows\\system\\kvtx.ttf\")", "SET %A% = %ERROR%"})),
      kOk);
  EXPECT_EQ(variable("A"), "1");
  // The second call spells the path in lower case, yet it raises the usage of the existing record,
  // which keeps the first spelling.
  ASSERT_EQ(w16::addedFonts().size(), 1u);
  EXPECT_EQ(w16::addedFonts()[0].file, "C:\\WINDOWS\\SYSTEM\\KVTX.TTF");
  EXPECT_EQ(w16::addedFonts()[0].usage, 2);
  EXPECT_EQ(
      run(scriptText({"UNREGISTERFONT(\"C:\\WINDOWS\\SYSTEM\\KVTX.TTF\")",
                      "UNREGISTERFONT(\"C:\\WINDOWS\\SYSTEM\\KVTX.TTF\")",
                      "UNREGISTERFONT(\"C:\\WINDOWS\\SYSTEM\\KVTX.TTF\")", "SET %R% = %ERROR%"})),
      kOk);
  EXPECT_EQ(variable("R"), "0") << "removed twice already";
  EXPECT_TRUE(w16::addedFonts().empty());
  // Two registrations and three removals make five messages, so the last removal is announced
  // although it leaves ERROR at 0.
  EXPECT_EQ(seen, std::vector<unsigned>(5, w16::WM_FONTCHANGE));
}

// DLLSELFREGISTER( runs the machine's REGSVR (here the stand-in, named in [Programs] of w16.ini)
// and waits for it.
TEST_F(SystemComponents, ControlsRegisterThroughRegsvr) {
  std::ofstream(root.path() / "w16.ini", std::ios::app)
      << "[Programs]\r\nREGSVR.EXE=" << REGSVR_PROGRAM << "\r\n";
  // A bare executable header: the offset stored at 0x3C is 64, the length of the string so far,
  // which is just where the PE signature is appended.
  std::string module(64, '\0');
  module[0] = 'M';
  module[1] = 'Z';
  module[0x3C] = 64;
  module += std::string("PE\0\0", 4);
  writeFile("KVTX/KVTX.OCX", module);
  writeFile("KVTX/SECOND.OCX", module);
  EXPECT_EQ(run(scriptText({"DLLSELFREGISTER(\"C:\\KVTX\\KVTX.OCX\")", "SET %A% = %ERROR%",
                            "DLLSELFREGISTER(\"C:\\KVTX\\SECOND.OCX\", 1)",
                            "DLLSELFUNREGISTER(\"C:\\KVTX\\SECOND.OCX\")", "SET %B% = %ERROR%"})),
            kOk);
  EXPECT_EQ(variable("A"), "0");
  EXPECT_EQ(variable("B"), "0");
  EXPECT_EQ(readFile("WINDOWS/REGSVR.INI"), "[Registered]\r\nC:\\KVTX\\KVTX.OCX=1\r\n");
}

}  // namespace
}  // namespace scrx16::testing
