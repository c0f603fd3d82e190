// Messages from other programs of the root reach the model's message loop: a program whose
// window another program may call waits for it in real time instead of ending its headless run,
// and without such a program its waits stay jumps of the virtual clock.

#include <filesystem>

#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/core/process.h"
#include "w16/core/root.h"
#include "w16/core/window_registry.h"
#include "w16/ui/message_loop.h"

namespace w16 {
namespace {

class OutsideMessages : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(ensureRoot());
    std::filesystem::copy_file(W16_WINDOW_PEER, root.driveC() / "WINDOWS" / "PEER.EXE");
  }
  testing::TempRoot root;
};

TEST_F(OutsideMessages, ReachTheLoopWhileTheProgramIsIdle) {
  std::vector<std::uint32_t> commands;
  TopLevelWindow host("Host", [&](const WindowMessage& message) -> std::int32_t {
    if (message.message == WM_COMMAND) commands.push_back(message.wParam);
    return 7;
  });
  // Alone on the root, a wait is a jump of the virtual clock.
  waitFor(600000);
  EXPECT_EQ(clock().now(), 600000);

  // The peer sends WM_COMMAND 77 to "Host". Nothing is scheduled here: without the peer the
  // run would end; with it the loop waits for the message and delivers it.
  const unsigned instance = WinExec("C:\\WINDOWS\\PEER.EXE Peer Host", SW_SHOW);
  ASSERT_GE(instance, 32u);
  waitUntil([&] { return !commands.empty(); });
  EXPECT_EQ(commands, std::vector<std::uint32_t>{77});

  EXPECT_EQ(SendMessage(FindWindow(nullptr, "Peer"), WM_COMMAND, 2, 0), 1002);  // ends the peer
  waitUntil([&] { return GetModuleUsage(instance) == 0; }, 100);
  EXPECT_FALSE(windows::awaitingOthers());
}

}  // namespace
}  // namespace w16
