// txsim as a program serving a pseudo-terminal linked as COM1: a simulator killed by SIGKILL
// leaves its link, and the comm service must not follow it into another program's terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_root.h"
#include "tests/support/txsim_process.h"
#include "w16/core/comm.h"
#include "w16/core/port_owner.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"

namespace {

namespace fs = std::filesystem;

using Txsim = w16::testing::TxsimProcess;

TEST(TxsimLink, ALinkLeftByAKilledSimulatorIsRefusedAndTheNextSimulatorReplacesIt) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  const fs::path link = w16::dosdevicesPath() / "com1";
  fs::path terminal;
  {
    Txsim first;
    terminal = first.linked();
    ASSERT_FALSE(terminal.empty()) << "txsim did not link COM1";
    first.kill(SIGKILL);
  }
  ASSERT_EQ(fs::read_symlink(link), terminal) << "the killed simulator's link stays";

  // Another program gets the terminal number the simulator had (the kernel hands out the
  // lowest free one); a few tries, since other tests open terminals too.
  std::vector<std::pair<int, int>> stranger;
  for (int i = 0; i < 64; ++i) {
    int master = -1, slave = -1;
    char name[64];
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    stranger.emplace_back(master, slave);
    if (terminal == name) break;
  }
  const bool reused = fs::exists(terminal);

  std::vector<std::string> lines;
  w16::transcript::setSink([&](std::string_view line) { lines.emplace_back(line); });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(w16::OpenComm("COM1", 500, 500), w16::IE_BADID)
      << (reused ? "frames would go to the stranger's terminal" : "the terminal is gone");
  const std::string said = ::testing::internal::GetCapturedStderr();
  w16::transcript::setSink({});
  if (reused) {
    const std::string reason = "com1 links to " + terminal.string() + ", whose simulator (process ";
    EXPECT_NE(said.find("w16: " + reason), std::string::npos) << said;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("serial refused: " + reason), std::string::npos) << lines.front();
  }
  for (auto [master, slave] : stranger) {
    ::close(slave);
    ::close(master);
  }

  Txsim second;
  const fs::path again = second.linked();
  ASSERT_FALSE(again.empty()) << "the next simulator replaces the stale link";
  const int id = w16::OpenComm("COM1", 500, 500);
  EXPECT_GE(id, 0);
  w16::CloseComm(id);
  second.kill(SIGTERM);
  EXPECT_FALSE(fs::is_symlink(link)) << "a simulator that ends removes its link";
  EXPECT_FALSE(fs::exists(w16::portOwnerRecord(link)));
}

}  // namespace
