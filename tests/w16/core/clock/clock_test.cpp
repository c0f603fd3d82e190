/*
 * Checks the form of a transcript line and its time stamp, taken from the process-wide clock,
 * first through a sink in memory and then through a real file. The second check runs in a child
 * process, because it redirects standard output and sets W16_TRANSCRIPT, which would otherwise
 * stay in force for the rest of the run.
 */
#include "w16/core/clock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "w16/core/transcript.h"

TEST(VirtualClock, JumpsForwardOnlyAndStampsTheTranscript) {
  w16::setClock(std::make_unique<w16::VirtualClock>());
  std::vector<std::string> lines;
  w16::transcript::setSink([&](std::string_view line) { lines.emplace_back(line); });
  w16::clock().advanceTo(300);
  w16::clock().advanceTo(100);  // the past: no change
  const unsigned char bytes[] = {0x82, 0x00, 0xAF};
  w16::transcript::write("serial COM1 write " + w16::transcript::hexBytes(bytes, 3));
  // The sink refers to the local lines and must not outlive them.
  w16::transcript::setSink({});
  ASSERT_EQ(lines.size(), 1u);
  // The time is right-aligned in eight columns, followed by one space.
  EXPECT_EQ(lines[0], "     300 serial COM1 write 82 00 AF");
}

// A transcript sent to the run's own standard output adds to what a redirect into a file holds
// already ("run.sh > log" keeps the build lines); it never truncates it.
TEST(Transcript, ToStandardOutputKeepsWhatTheOutputHeld) {
  const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                    ("w16-transcript-" + std::to_string(::getpid()) + ".log");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::FILE* file = std::freopen(log.c_str(), "w", stdout);
    if (file == nullptr) std::_Exit(2);
    std::fputs("build line\n", stdout);
    // _Exit need not flush stdio, so the build line has to reach the file here, ahead of the
    // transcript's line.
    std::fflush(stdout);
    ::setenv("W16_TRANSCRIPT", "/dev/stdout", 1);
    w16::transcript::write("first effect");
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream file(log);
  std::stringstream text;
  text << file.rdbuf();
  std::filesystem::remove(log);
  EXPECT_EQ(text.str(), "build line\n       0 first effect\n");
}
