// Runs the counter sample as a process, headless on the virtual clock, and compares its
// transcript with the golden file of each UI script.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a transcript that was never written shows
// up as a difference from the golden file.
std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct SampleRun {
  const char* script;  // beside this test
  const char* golden;  // beside this test
  int status;          // the sample's exit status
};

class CounterSampleTest : public ::testing::TestWithParam<SampleRun> {};

TEST_P(CounterSampleTest, TranscriptMatchesTheGoldenFile) {
  const SampleRun& run = GetParam();
  const fs::path folder = W16_TEST_DIR;
  // Named after the golden file, for example counter.transcript.out, so the two runs do not
  // overwrite each other's output.
  const fs::path transcript = fs::current_path() / (std::string(run.golden) + ".out");
  // A transcript left by an earlier run could otherwise match although the sample wrote nothing
  // this time.
  fs::remove(transcript);
  const std::string command = std::string("W16_UI=headless W16_CLOCK=virtual W16_UI_SCRIPT='") +
                              (folder / run.script).string() + "' W16_TRANSCRIPT='" +
                              transcript.string() + "' '" + COUNTER_SAMPLE + "' 2>/dev/null";
  const int result = std::system(command.c_str());
  // system returns a wait status, and WEXITSTATUS has a meaning only after a normal exit.
  ASSERT_TRUE(WIFEXITED(result)) << command;
  EXPECT_EQ(WEXITSTATUS(result), run.status) << command;
  EXPECT_EQ(readFile(transcript), readFile(folder / run.golden))
      << "compare " << transcript << " with " << (folder / run.golden);
}

INSTANTIATE_TEST_SUITE_P(Scripts, CounterSampleTest,
                         ::testing::Values(SampleRun{"counter.ui", "counter.transcript", 0},
                                           SampleRun{"counter_unanswered.ui",
                                                     "counter_unanswered.transcript", 3}),
                         [](const auto& info) {
                           // Names the case by its exit status: 0 gives Answered and 3 Unanswered.
                           // Names must be unique within the suite, so another run with either
                           // outcome needs a finer rule.
                           return std::string(info.param.status == 0 ? "Answered" : "Unanswered");
                         });

}  // namespace
