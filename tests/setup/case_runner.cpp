/*
 * Lists the case folders and plays one case from start to end: a temporary root is laid out from
 * the folder, the command runs there, and then exit status, transcripts, the listing of C: and
 * chosen file contents are compared with the golden files. The comparisons use EXPECT, so one run
 * reports, or rewrites, the later goldens even when an early one differs.
 */
#include "tests/setup/case_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "tests/scripts/case_setup.h"
#include "tests/scripts/drive_listing.h"
#include "tests/setup/program_run.h"
#include "tests/support/temp_root.h"
#include "w16/core/ansi_text.h"

namespace installer::testing {

namespace fs = std::filesystem;

namespace {

std::string firstLine(const fs::path& path) {
  // Line ends are stripped from the end only, so a file of several lines keeps its inner ones.
  std::string text = readText(path);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void compareWithGolden(const fs::path& golden, const std::string& actual) {
  // The temporary stream closes at the end of this statement, so the read below already sees the
  // new text. The variable's presence counts, whatever its value.
  if (std::getenv("W16_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << actual;
  EXPECT_EQ(actual, readText(golden)) << "golden file " << golden;
}

}  // namespace

std::vector<std::string> caseNames(const fs::path& cases) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(cases))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  // directory_iterator promises no order; sorting keeps the test order stable.
  std::sort(names.begin(), names.end());
  return names;
}

void runGoldenCase(const fs::path& caseDir) {
  w16::testing::TempRoot root;
  const auto setup = scrx16::testing::setUpCase(caseDir, root.path(), {}, builtPrograms());
  ASSERT_TRUE(setup.error.empty()) << setup.error;
  if (!setup.skipReason.empty()) GTEST_SKIP() << setup.skipReason;
  std::error_code ignored;
  fs::remove(root.driveC() / "SETUP", ignored);  // made for the interpreter's cases; empty here

  std::map<std::string, fs::path> answers;
  for (const char* module : kModules) {
    const fs::path script = caseDir / ("answers." + w16::asciiLower(module));
    if (fs::exists(script)) answers[module] = script;
  }
  // time() counts whole seconds, so going one back puts files written within the current second
  // after runStart.
  const std::time_t runStart = std::time(nullptr) - 1;
  std::optional<std::uint64_t> fileSizeLimit;
  if (fs::exists(caseDir / "file_size_limit"))
    fileSizeLimit = std::stoull(firstLine(caseDir / "file_size_limit"));
  const ProgramRun run =
      runOnRoot(root.path(), firstLine(caseDir / "command"), answers, fileSizeLimit);
  EXPECT_TRUE(run.finished) << "a program of the run did not end";

  compareWithGolden(caseDir / "status.golden", std::to_string(run.status) + "\n");
  for (const char* module : kModules) {
    const fs::path golden = caseDir / ("transcript." + w16::asciiLower(module) + ".golden");
    const auto transcript = run.transcripts.find(module);
    // Neither transcript nor golden is a match. With a golden but no transcript, the empty text is
    // compared, so a program that wrote nothing shows up against a non-empty golden.
    if (transcript == run.transcripts.end() && !fs::exists(golden)) continue;
    const std::string text = transcript == run.transcripts.end() ? "" : transcript->second;
    const bool launcher = std::string(module) == "SETUP" || std::string(module) == "UNSETUP";
    compareWithGolden(golden, launcher ? withoutTimes(text) : text);
  }
  compareWithGolden(caseDir / "drive_c.golden",
                    scrx16::testing::listDrive(root.driveC(), runStart, {"DEBUG.DBG"},
                                               namesOfFiles(builtPrograms())));
  if (fs::exists(caseDir / "files"))
    compareWithGolden(caseDir / "files.golden",
                      scrx16::testing::fileContents(readText(caseDir / "files")));
}

}  // namespace installer::testing
