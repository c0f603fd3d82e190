// A Program Manager with a window ends on a kill or Ctrl+C (SIGTERM, SIGINT), as a headless one
// does; it must not go on serving the root, where a second one would refuse to start.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_root.h"

namespace {

constexpr const char* kProgman = W16_BINARY_DIR "/tools/progman/progman";

// The status of `progman --execute` on the test's root: 2 while none serves it.
int executeStatus() {
  const std::string command =
      std::string("'") + kProgman + "' --execute '[ShowGroup(Main,1)]' >/dev/null 2>&1";
  return WEXITSTATUS(std::system(command.c_str()));
}

TEST(StopSignal, AProgramManagerWithAWindowEndsOnAKillOrCtrlC) {
  w16::testing::TempRoot root;
  for (const int signal : {SIGTERM, SIGINT}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::unsetenv("W16_UI");
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execl(kProgman, "progman", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int tries = 0; tries < 500 && executeStatus() == 2; ++tries) ::usleep(10000);
    ASSERT_NE(executeStatus(), 2) << "the Program Manager did not start";
    ::kill(child, signal);
    int status = 0;
    pid_t ended = 0;
    for (int tries = 0; tries < 500 && ended == 0; ++tries) {
      ended = ::waitpid(child, &status, WNOHANG);
      if (ended == 0) ::usleep(10000);
    }
    EXPECT_EQ(ended, child) << "signal " << signal << ": still running";
    if (ended != child) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    EXPECT_EQ(executeStatus(), 2) << "signal " << signal;
  }
}

}  // namespace
