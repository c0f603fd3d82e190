/*
 * Checks what the setup code learns about its machine and how its window is found and placed. Each
 * machine is described by a w16.ini written before the first query, plus an optional library file
 * in the system directory. The window test registers a window under its title, sends it a command
 * through the registry, renames and moves it, and then checks that the registration ends before
 * the window does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "setupsupport/environment_info.h"
#include "setupsupport/shared_window.h"
#include "setupsupport/window_position.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_root.h"
#include "w16/core/root.h"
#include "w16/ui/window.h"

namespace {

using namespace setupsupport;

// The first three fields describe the machine and the others are the expected answers. Version
// 3.95 counts as Windows 95, where the 3D library is not loaded even if its file exists.
struct MachineCase {
  const char* version;
  const char* nt;
  bool ctl3d;  // CTL3DV2.DLL in the system directory
  int number;
  bool windows95, windowsNT, loaded3D;
};

class MachineTest : public ::testing::TestWithParam<MachineCase> {
 protected:
  w16::testing::TempRoot root;
};

TEST_P(MachineTest, VersionTestsAndThe3DLibrary) {
  const auto& c = GetParam();
  ASSERT_TRUE(w16::ensureRoot());
  std::ofstream(root.path() / "w16.ini", std::ios::binary)
      << "[Machine]\r\nWindowsVersion=" << c.version << "\r\nNT=" << c.nt << "\r\n";
  // Two bytes are enough, because the library only has to be present as a file.
  if (c.ctl3d) std::ofstream(root.driveC() / "WINDOWS" / "SYSTEM" / "CTL3DV2.DLL") << "MZ";
  EXPECT_EQ(WindowsVersion(), c.number) << c.version;
  EXPECT_EQ(IsWindows95(), c.windows95) << c.version;
  EXPECT_EQ(IsWindowsNT(), c.windowsNT) << c.version;
  EXPECT_EQ(Load3D(), c.loaded3D) << c.version;
  EXPECT_EQ(Is3DLoaded(), c.loaded3D);
  // Also called in the cases where loading failed, and must leave the state at not loaded.
  Unload3D();
  EXPECT_FALSE(Is3DLoaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, MachineTest,
                         ::testing::Values(MachineCase{"3.10", "0", true, 310, false, false, true},
                                           MachineCase{"3.1", "0", false, 310, false, false, false},
                                           MachineCase{"3.11", "1", true, 311, false, true, true},
                                           MachineCase{"3.95", "0", true, 395, true, false, false}),
                         [](const auto& info) {
                           const MachineCase& c = info.param;
                           return w16::testing::caseName(std::string("Windows ") + c.version +
                                                         (std::string(c.nt) == "1" ? " NT" : "") +
                                                         (c.ctl3d ? " with CTL3D" : ""));
                         });

class CommandedWindow : public w16::Window {
 public:
  void onCommand(int id, int notify) override {
    lastId = id;
    lastNotify = notify;
  }
  int lastId = 0;
  int lastNotify = 0;
};

TEST(SharedWindow, FoundByTitleAndCommandedThroughTheRegistry) {
  w16::testing::TempRoot root;
  CommandedWindow window;
  w16::WindowDescription description;
  description.text = "Setup";
  description.rect = {0, 0, 200, 100};
  ASSERT_TRUE(window.create(description));
  {
    // The block ends the registration while the window still exists, so the search after it shows
    // that the SharedWindow destructor removes the title.
    SharedWindow shared(window);
    const w16::WindowRef found = w16::FindWindow(nullptr, "Setup");
    ASSERT_TRUE(found);
    // The id travels in the first parameter and the notification code in the high word of the
    // second: 0x00050000 arrives as 5.
    w16::SendMessage(found, w16::WM_COMMAND, 2, 0x00050000);
    EXPECT_EQ(window.lastId, 2);
    EXPECT_EQ(window.lastNotify, 5);
    window.setText("Setup - done");
    // The registry keeps its own title, so a changed window text has to be carried over by this
    // call.
    shared.RefreshTitle();
    EXPECT_TRUE(w16::FindWindow(nullptr, "Setup - done"));

    // Placed on the machine's 1024 x 768 screen, counting one pixel more as Windows did.
    PositionWindow(window, 2, 3);
    // Mode 2 sets the window 20 pixels from the right edge: 1024 - 201 - 20 = 803. Mode 3 centres
    // it: (768 - 101) / 2 = 333. The size stays 200 x 100.
    EXPECT_EQ(window.rect(), (w16::Rect{1024 - 201 - 20, (768 - 101) / 2, 200, 100}));
  }
  EXPECT_FALSE(w16::FindWindow(nullptr, "Setup - done"));
  window.destroy();
}

}  // namespace
