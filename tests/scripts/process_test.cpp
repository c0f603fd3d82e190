// SCRX16 run as a process, headless, in a fresh machine root, on the small scripts under
// cases/: each case folder holds the files for C:\SETUP (and trees, see case_setup.h), the
// command line ("command"), the message-box and dialog answers ("answers", a UI script), the
// fixture directives ("fixtures") and the golden files of the run: the exit status
// ("status.golden"), the transcript ("transcript.golden"), the whole debug log ("debug.golden"),
// the listing of drive C: afterwards ("drive_c.golden", see drive_listing.h) and, when the case
// names files in "files" (DOS paths, one a line), their contents afterwards ("files.golden").
// A case with a "progman" file runs with a Program Manager on the root (progman_runner.h),
// whose groups afterwards are "progman.golden".
// Setting W16_UPDATE_GOLDEN=1 rewrites the golden files from the actual run.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/scripts/case_setup.h"
#include "tests/scripts/drive_listing.h"
#include "tests/scripts/progman_runner.h"
#include "tests/support/temp_root.h"
#include "w16/core/dos_path.h"
#include "w16/core/window_registry.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(W16_TEST_DIR) / "cases";
const fs::path kPeFixtures = W16_HAVE_PE_FIXTURES ? fs::path(SCRIPT_PE_FIXTURES) : fs::path();

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command line split at every single blank, as WinExec passes it.
std::vector<std::string> words(const std::string& commandLine) {
  std::vector<std::string> result;
  if (commandLine.empty()) return result;
  std::string word;
  for (char c : commandLine) {
    if (c == ' ') {
      result.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  result.push_back(word);
  return result;
}

struct RunOutput {
  int status = -1;
  std::string transcript;
  std::string debugLog;
  std::string listing;
  std::string files;
  std::string groups;  // progman --list after the run, with a Program Manager
};

class ScriptProcess : public ::testing::TestWithParam<std::string> {
 protected:
  fs::path caseDir() const { return kCases / GetParam(); }

  RunOutput runCase() {
    const scrx16::testing::CaseSetupResult setup =
        scrx16::testing::setUpCase(caseDir(), root.path(), kPeFixtures);
    if (!setup.error.empty()) ADD_FAILURE() << setup.error;
    if (!setup.skipReason.empty()) skipReason = setup.skipReason;
    if (!setup.error.empty() || !setup.skipReason.empty()) return {};

    std::string commandLine = readText(caseDir() / "command");
    while (!commandLine.empty() && (commandLine.back() == '\n' || commandLine.back() == '\r'))
      commandLine.pop_back();
    const fs::path answers =
        fs::exists(caseDir() / "answers") ? caseDir() / "answers" : fs::path("/dev/null");
    const fs::path transcript = root.path() / "transcript.txt";
    std::string command = "cd " + shellQuote((root.driveC() / "SETUP").string()) +
                          " && env W16_ROOT=" + shellQuote(root.path().string()) +
                          " W16_UI=headless W16_UI_SCRIPT=" + shellQuote(answers.string()) +
                          " W16_TRANSCRIPT=" + shellQuote(transcript.string()) +
                          " W16_LOCALTIME='1998-03-21 14:05:09' W16_MODULE='C:\\SETUP\\SCRX16.EXE' "
                          "W16_CLOCK=virtual " +
                          shellQuote(SCRX16_PROGRAM);
    for (const auto& word : words(commandLine)) command += " " + shellQuote(word);

    RunOutput run;
    // Files stamped from here on were written by the run (a second back for the clock's grain);
    // so are the groups the Program Manager is given before it.
    const std::time_t runStart = std::time(nullptr) - 1;
    scrx16::testing::ProgmanRunner programManager(PROGMAN_PROGRAM);
    if (fs::exists(caseDir() / "progman")) {
      const std::string error = programManager.start(caseDir() / "progman");
      if (!error.empty()) ADD_FAILURE() << error;
    }
    run.status = runWhileDispatching(command);
    run.transcript = readText(transcript);
    run.debugLog = readText(root.driveC() / "DEBUG.DBG");
    run.listing = scrx16::testing::listDrive(root.driveC(), runStart, {"DEBUG.DBG"});
    run.files = scrx16::testing::fileContents(readText(caseDir() / "files"));
    if (fs::exists(caseDir() / "progman")) run.groups = programManager.list();
    return run;
  }

  // The child runs while this process answers the messages sent to its own windows.
  static int runWhileDispatching(const std::string& command) {
    std::atomic<bool> done = false;
    int status = -1;
    std::thread child([&] {
      status = std::system(command.c_str());
      done = true;
    });
    while (!done) {
      w16::windows::dispatchIncoming();
      w16::windows::waitForActivity(10);
    }
    child.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void compareWithGolden(const std::string& name, const std::string& actual) {
    const fs::path golden = caseDir() / name;
    if (std::getenv("W16_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << actual;
    EXPECT_EQ(actual, readText(golden)) << "golden file " << golden;
  }

  w16::testing::TempRoot root;
  std::string skipReason;
};

TEST_P(ScriptProcess, MatchesGoldenFiles) {
  const RunOutput run = runCase();
  if (!skipReason.empty()) GTEST_SKIP() << skipReason;
  compareWithGolden("status.golden", std::to_string(run.status) + "\n");
  compareWithGolden("transcript.golden", run.transcript);
  compareWithGolden("debug.golden", run.debugLog);
  compareWithGolden("drive_c.golden", run.listing);
  if (fs::exists(caseDir() / "files")) compareWithGolden("files.golden", run.files);
  if (fs::exists(caseDir() / "progman")) compareWithGolden("progman.golden", run.groups);
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kCases))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptProcess, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param; });

// With a top-level window titled "Setup" on the root, the second word is the start directory
// even without /DIR:, and the interpreter closes that window with IDCANCEL.
TEST(ScriptProcessWithSetupWindow, TakesTheDirectoryAndClosesTheWindow) {
  w16::testing::TempRoot root;
  std::vector<std::uint32_t> commands;
  w16::TopLevelWindow setupWindow("Setup", [&](const w16::WindowMessage& message) {
    if (message.message == w16::WM_COMMAND) commands.push_back(message.wParam);
    return 0;
  });
  fs::create_directories(root.driveC() / "WINDOWS" / "SYSTEM");
  fs::create_directories(root.driveC() / "WORK");
  std::ofstream(root.driveC() / "WORK" / "MAIN.SCR")
      << "OPEN(\"OUT.TXT\", 1, WRITE)\r\nWRITELINE(1, "
         "\"%CURRENTDIRECTORY%|%PARAMETERS%\")\r\nHIDESETUP()\r\n";
  const std::string command = "cd " + shellQuote(root.driveC().string()) +
                              " && env W16_ROOT=" + shellQuote(root.path().string()) +
                              " W16_UI=headless " + shellQuote(SCRX16_PROGRAM) +
                              " 'C:\\WORK\\MAIN.SCR' 'C:\\WORK' P1";
  std::atomic<bool> done = false;
  int status = -1;
  std::thread child([&] {
    status = std::system(command.c_str());
    done = true;
  });
  while (!done) {
    w16::windows::dispatchIncoming();
    w16::windows::waitForActivity(10);
  }
  child.join();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(readText(root.driveC() / "WORK" / "OUT.TXT"), "C:\\WORK\\\nP1\r\n");
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front(), 2u);  // IDCANCEL
}

}  // namespace
