// The installer's records in-process: what the process cases cannot see (the WIN.INI notice
// other programs receive, the work files of a log opened twice) and the line splitting every
// whole-file edit relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scrx16/actions/text_file.h"
#include "tests/scrx16/actions/actions_fixture.h"
#include "w16/core/window_registry.h"

namespace scrx16::testing {
namespace {

namespace fs = std::filesystem;

TEST(SplitLines, EndsLinesAtCrLfOnlyAndCutsLongOnes) {
  const struct {
    std::string_view bytes;
    std::size_t maxLength;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {}},
      {"a\r\nb", 10, {"a", "b"}},
      {"a\r\n\r\n", 10, {"a", ""}},
      {"a\rb\nc\r\n", 10, {"a\rb\nc"}},
      {"abcdef\r\ngh", 4, {"abcd", "ef", "gh"}},
      {"abcd\r\n", 4, {"abcd"}},  // the CR LF right after the longest line still ends it
      {"\r\r\n", 10, {"\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.bytes, c.maxLength), c.lines) << c.bytes;
}

using Records = ActionsTest;

// The .TMP files in the temporary directory (the Windows directory) of the test's root.
std::vector<std::string> workFiles() {
  std::vector<std::string> names;
  const fs::path windows = fs::path(std::getenv("W16_ROOT")) / "drive_c" / "WINDOWS";
  for (const auto& entry : fs::directory_iterator(windows))
    if (entry.path().extension() == ".TMP") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Records, WinIniChangesReachTheOtherPrograms) {
  std::vector<std::string> seen;
  w16::TopLevelWindow peer("Peer", [&](const w16::WindowMessage& message) {
    if (message.message == w16::WM_WININICHANGE)
      seen.push_back(std::to_string(message.wParam) + "/" + std::to_string(message.lParam));
    return 0;
  });
  EXPECT_EQ(run(scriptText({"WININICHANGED()", "SETASSOCIATION(\"prg\", \"C:\\KVTX\\KVTX.EXE\")",
                            "SETASSOCIATION(\"prg\", \"\")"})),
            kOk);
  EXPECT_EQ(seen, (std::vector<std::string>{"0/0", "0/0", "0/0"}));
}

std::vector<std::string> seenWorkFiles;
Code ListWorkFiles(Interpreter&) {
  seenWorkFiles = workFiles();
  return kOk;
}

// A second OPENDEINSTALL( gives up the first log: its entries are dropped and its work files
// removed, not left behind in the temporary directory.
TEST_F(Records, ALogOpenedAgainLeavesNoWorkFilesBehind) {
  interpreter->installHandler(kw::RELEASE, ListWorkFiles);
  EXPECT_EQ(run(scriptText({"OPENDEINSTALL(\"C:\\S\\FIRST.SCR\")",
                            "ADDDEINSTALL(\"$FILES$\", \"DELETE(^34C:\\A^34)\")",
                            "OPENDEINSTALL(\"C:\\S\\SECOND.SCR\")",
                            "ADDDEINSTALL(\"$FILES$\", \"DELETE(^34C:\\B^34)\")", "RELEASE()"})),
            kOk);
  EXPECT_EQ(seenWorkFiles.size(), 9u);
  EXPECT_TRUE(workFiles().empty()) << "the end of the run closes the log";
  EXPECT_EQ(readFile("S/FIRST.SCR"), "") << "created, never written";
  const std::string second = readFile("S/SECOND.SCR");
  EXPECT_NE(second.find("//$FILES$\r\nDELETE(\"C:\\B\")\r\n"), std::string::npos) << second;
  EXPECT_EQ(second.find("C:\\A"), std::string::npos) << second;
}

}  // namespace
}  // namespace scrx16::testing
