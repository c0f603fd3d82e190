/*
 * Tests waiting for time, for a started program and for a window title. Time runs on a virtual
 * clock that begins on a whole second, so waited milliseconds can be compared exactly and cost no
 * real time. Started programs are real shell scripts, and their wait is proved by the file they
 * leave. The window test needs the wait itself to dispatch messages, since only a dispatched
 * message ends it.
 */
#include "setupsupport/process_wait.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "setupsupport/local_time.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/process.h"
#include "w16/core/process_registry.h"
#include "w16/core/profile.h"
#include "w16/core/root.h"
#include "w16/core/window_registry.h"

namespace {

using namespace setupsupport;

class WaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::setClock(std::make_unique<w16::VirtualClock>());
    ::setenv("W16_LOCALTIME", "1998-03-21 14:05:00", 1);
    w16::resetLocalTime();
    (void)w16::localMilliseconds();  // local time 14:05:00.000 at clock 0
  }
  void TearDown() override {
    ::unsetenv("W16_LOCALTIME");
    w16::resetLocalTime();
  }
};

struct WaitCase {
  int seconds;
  w16::Milliseconds offset;  // into the current second when the wait starts
  w16::Milliseconds waited;
};

class WaitSecondsTest : public WaitTest, public ::testing::WithParamInterface<WaitCase> {};

// A wait ends when the displayed second has changed often enough, not after full seconds. From 999
// ms one second takes 1 ms; from 400 ms two take 600 + 1000 = 1600. Zero and negative counts
// return at once.
TEST_P(WaitSecondsTest, CountsChangesOfTheSecondsValue) {
  const auto& c = GetParam();
  w16::clock().advanceTo(c.offset);
  const w16::Milliseconds start = w16::clock().now();
  // The second argument alternates with the seconds, so the table runs with both values, and the
  // expected time does not depend on it.
  WaitSeconds(c.seconds, GetParam().seconds % 2 == 0);
  EXPECT_EQ(w16::clock().now() - start, c.waited) << c.seconds << " from +" << c.offset;
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitSecondsTest,
                         ::testing::Values(WaitCase{0, 0, 0}, WaitCase{-3, 0, 0},
                                           WaitCase{1, 0, 1000}, WaitCase{1, 999, 1},
                                           WaitCase{2, 400, 1600}, WaitCase{3, 0, 3000}),
                         [](const auto& info) {
                           return w16::testing::caseName(std::to_string(info.param.seconds) +
                                                         "s from " +
                                                         std::to_string(info.param.offset) + "ms");
                         });

TEST_F(WaitTest, WinExecWaitReturnsAfterTheProgramEnded) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  const auto program = root.driveC() / "WINDOWS" / "SLOW.EXE";
  // The script writes SLOW.OUT as its last step after a real pause, so the file exists afterwards
  // only if the call waited for the end. It needs the execute permission set below to start.
  std::ofstream(program) << "#!/bin/sh\nsleep 0.2\necho done > \"$(dirname \"$0\")/SLOW.OUT\"\n";
  ::chmod(program.c_str(), 0755);
  const unsigned result = WinExecWait("SLOW.EXE", w16::SW_SHOW, true);
  // As with WinExec, results from 32 up mean that the program started, and smaller ones are error
  // codes.
  EXPECT_GE(result, 32u);
  EXPECT_TRUE(std::filesystem::exists(root.driveC() / "WINDOWS" / "SLOW.OUT"));
  EXPECT_EQ(WinExecWait("MISSING.EXE", w16::SW_SHOW, true), w16::kWinExecFileNotFound);
}

// "Application"/"WinExecWait" adds its seconds after a program that ran, never after a start
// that failed.
TEST_F(WaitTest, TheExtraWaitFollowsOnlyAProgramThatStarted) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  // Read from the profile named after the running module, so it has to be written before the first
  // program starts.
  ASSERT_TRUE(w16::WritePrivateProfileString("Application", "WinExecWait", "5",
                                             w16::process::thisModuleName() + ".INI"));
  const auto program = root.driveC() / "WINDOWS" / "QUICK.EXE";
  std::ofstream(program) << "#!/bin/sh\nexit 0\n";
  ::chmod(program.c_str(), 0755);
  const struct {
    const char* command;
    bool started;
  } cases[] = {{"MISSING.EXE", false}, {"QUICK.EXE", true}};
  for (const auto& c : cases) {
    const w16::Milliseconds start = w16::clock().now();
    const unsigned result = WinExecWait(c.command, w16::SW_SHOW, true);
    EXPECT_EQ(result >= 32, c.started) << c.command;
    const w16::Milliseconds waited = w16::clock().now() - start;
    if (c.started) {
      // Five changes of the second can take little more than 4000 ms when the first second is
      // almost over, so 5000 would be too strict.
      EXPECT_GE(waited, 4000) << c.command;
    } else {
      // A failed start must not advance the clock at all.
      EXPECT_EQ(waited, 0) << c.command;
    }
  }
}

TEST_F(WaitTest, WaitForWindowDispatchesUntilTheTitleChanges) {
  w16::testing::TempRoot root;
  // Held by pointer so that the other window's handler can destroy it, and its title with it, in
  // the middle of the wait.
  auto window =
      std::make_unique<w16::TopLevelWindow>("Setup", [&](const w16::WindowMessage&) { return 0; });
  WaitForWindow("Setup", true);  // present: returns at once
  w16::TopLevelWindow closer("Closer", [&](const w16::WindowMessage&) -> std::int32_t {
    window.reset();
    return 0;
  });
  // Posted and not sent: the handler must not run here, but only once WaitForWindow dispatches
  // messages. A wait that did not dispatch would never see the title disappear.
  w16::PostMessage(closer.ref(), w16::WM_COMMAND, 2, 0);
  WaitForWindow("Setup", false);  // the posted message removes it while we wait
  EXPECT_FALSE(window);
}

}  // namespace
