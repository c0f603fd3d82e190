/*
 * Checks that windows can be found by title and that messages reach them, first inside this
 * process and then across to a peer program. A sent message is answered by the receiving procedure
 * before the call returns, while a posted one waits for dispatchIncoming(). The two-process tests
 * copy the peer into the temporary root, start it with WinExec and pump until its window, its log
 * lines or its end appear. What the peer received is read back from its log file, whose path it
 * takes from the environment.
 */
#include "w16/core/window_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "tests/support/pump_until.h"
#include "tests/support/temp_root.h"
#include "w16/core/process.h"
#include "w16/core/root.h"

namespace {

namespace fs = std::filesystem;

using w16::testing::pumpUntil;

class LocalWindows : public ::testing::Test {
 protected:
  w16::testing::TempRoot root;
};

TEST_F(LocalWindows, FindSendPostAndRetitle) {
  std::vector<std::string> received;
  auto window = std::make_unique<w16::TopLevelWindow>(
      "Setup", [&](const w16::WindowMessage& message) -> std::int32_t {
        // The text is always appended after a space, so a WM_COMMAND with wParam 1 and no text
        // becomes "273 1 " with a trailing blank.
        received.push_back(std::to_string(message.message) + " " + std::to_string(message.wParam) +
                           " " + message.text);
        return 42;
      });
  const w16::WindowRef found = w16::FindWindow(nullptr, "Setup");
  ASSERT_TRUE(found);
  EXPECT_EQ(found, window->ref());
  EXPECT_FALSE(w16::FindWindow(nullptr, "setup")) << "titles compare exactly";

  EXPECT_EQ(w16::SendMessage(found, w16::WM_COMMAND, 2, 0), 42);
  EXPECT_TRUE(w16::PostMessage(found, w16::WM_COMMAND, 1, 0));
  EXPECT_EQ(received.size(), 1u) << "a posted message waits for the message loop";
  w16::windows::dispatchIncoming();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1], "273 1 ");

  w16::SendMessage(w16::HWND_BROADCAST, w16::WM_WININICHANGE, 0, 0, "intl");
  EXPECT_EQ(received.back(), "26 0 intl");

  window->setTitle("Other");
  EXPECT_FALSE(w16::FindWindow(nullptr, "Setup"));
  EXPECT_EQ(w16::FindWindow(nullptr, "Other"), found);
  // found outlives the window on purpose: a stale reference must be answered with 0, like the
  // empty one in the last check.
  window.reset();
  EXPECT_FALSE(w16::FindWindow(nullptr, "Other"));
  EXPECT_EQ(w16::SendMessage(found, w16::WM_COMMAND, 2, 0), 0) << "a gone window answers 0";
  EXPECT_EQ(w16::SendMessage({}, w16::WM_COMMAND, 2, 0), 0);
}

TEST_F(LocalWindows, APostFromInsideItsProcedureWaitsForTheNextTurn) {
  int received = 0;
  // Declared empty first so that the procedure can capture it by reference; it is filled before
  // the first message is dispatched.
  std::unique_ptr<w16::TopLevelWindow> window;
  window =
      std::make_unique<w16::TopLevelWindow>("Echo", [&](const w16::WindowMessage&) -> std::int32_t {
        ++received;
        w16::PostMessage(window->ref(), w16::WM_COMMAND, 1, 0);
        return 0;
      });
  ASSERT_TRUE(w16::PostMessage(window->ref(), w16::WM_COMMAND, 1, 0));
  // The procedure posts again on every delivery, so a dispatch that ran until the queue was empty
  // would not return here. One turn takes only what was queued when it began.
  EXPECT_TRUE(w16::windows::dispatchIncoming());
  EXPECT_EQ(received, 1);
  EXPECT_TRUE(w16::windows::dispatchIncoming());
  EXPECT_EQ(received, 2);
}

// Two processes of one root: the peer is started with WinExec from the Windows directory.
class TwoProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root has to exist before the copy, because copy_file does not create the target
    // directory.
    ASSERT_TRUE(w16::ensureRoot());
    fs::copy_file(W16_WINDOW_PEER, root.driveC() / "WINDOWS" / "PEER.EXE");
    log = root.path() / "peer.log";
    ::setenv("PEER_LOG", log.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("PEER_LOG"); }

  // Gives an empty list while the file does not exist yet, so it can be polled before the peer has
  // written anything.
  std::vector<std::string> peerLog() const {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool peerLogged(const std::string& line) const {
    for (const auto& each : peerLog())
      if (each == line) return true;
    return false;
  }

  w16::testing::TempRoot root;
  fs::path log;
};

TEST_F(TwoProcesses, FindTheOtherProcessesWindowSendAndCloseIt) {
  const unsigned instance = w16::WinExec("PEER.EXE Setup", w16::SW_SHOW);
  ASSERT_GE(instance, 32u);
  w16::WindowRef setup;
  // The predicate assigns as it tests, so setup holds the reference that ended the wait.
  ASSERT_TRUE(pumpUntil([&] { return bool(setup = w16::FindWindow(nullptr, "Setup")); }));
  EXPECT_NE(setup.pid, static_cast<int>(::getpid()));
  EXPECT_GE(w16::GetModuleUsage(instance), 1);
  EXPECT_NE(w16::GetModuleHandle("C:\\WINDOWS\\PEER.EX_"), 0u);

  // The peer answers wParam + 1000, so 5 comes back as 1005.
  EXPECT_EQ(w16::SendMessage(setup, w16::WM_COMMAND, 5, 0), 1005);
  w16::SendMessage(w16::HWND_BROADCAST, w16::WM_WININICHANGE, 0, 0, "Intl");
  EXPECT_TRUE(w16::PostMessage(setup, w16::WM_COMMAND, 2, 0));  // IDCANCEL ends the peer

  // The peer writes "bye" after leaving its loop, so the log is complete only once the module is
  // no longer in use.
  ASSERT_TRUE(pumpUntil([&] { return w16::GetModuleUsage(instance) == 0; }));
  EXPECT_FALSE(w16::FindWindow(nullptr, "Setup"));
  EXPECT_EQ(w16::GetModuleHandle("PEER"), 0u);
  const std::vector<std::string> expected = {"ready", "command 5", "wininichange Intl", "command 2",
                                             "bye"};
  EXPECT_EQ(peerLog(), expected);
}

TEST_F(TwoProcesses, TheOtherProcessSendsToOursWhileWePump) {
  std::vector<std::uint32_t> commands;
  w16::TopLevelWindow host("Host", [&](const w16::WindowMessage& message) -> std::int32_t {
    if (message.message == w16::WM_COMMAND) commands.push_back(message.wParam);
    return 7;
  });
  const unsigned instance = w16::WinExec("C:\\WINDOWS\\PEER.EXE Peer Host", w16::SW_SHOW);
  ASSERT_GE(instance, 32u);
  // The peer sends 77 before it enters its own loop and gets its answer from the procedure above,
  // so this process must pump for the send to finish.
  ASSERT_TRUE(pumpUntil([&] { return !commands.empty(); }));
  EXPECT_EQ(commands, std::vector<std::uint32_t>{77});
  ASSERT_TRUE(pumpUntil([&] { return peerLogged("sent 7"); }));
  // SendMessage from here while the peer waits in its loop.
  EXPECT_EQ(w16::SendMessage(w16::FindWindow(nullptr, "Peer"), w16::WM_COMMAND, 2, 0), 1002);
  ASSERT_TRUE(pumpUntil([&] { return w16::GetModuleUsage(instance) == 0; }));
}

}  // namespace
