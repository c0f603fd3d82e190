// The start-up of the installation actions: the main window during the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scrx16/actions/backdrop_window.h"
#include "tests/scrx16/actions/actions_fixture.h"
#include "w16/core/environment.h"
#include "w16/core/window_registry.h"
#include "w16/ui/constants.h"
#include "w16/ui/ui.h"

namespace scrx16::testing {
namespace {

struct SeenWindow {
  bool present = false;
  std::string caption;
  bool visible = true;
  w16::Rect rect;
  std::uint32_t style = 0;
  bool foundByOtherPrograms = true;
};
SeenWindow seen;

// Looks at the main window while a line runs.
Code LookAtMainWindow(Interpreter&) {
  const w16::Window* window = w16::ui::mainWindow();
  seen.present = window != nullptr;
  if (!window) return kOk;
  seen.caption = window->text();
  seen.visible = window->isVisible();
  seen.rect = window->rect();
  seen.style = window->style();
  seen.foundByOtherPrograms = static_cast<bool>(w16::FindWindow(nullptr, window->text()));
  return kOk;
}

class Startup : public ActionsTest {};

TEST_F(Startup, TheMainWindowCoversTheScreenHiddenWithTheCaptionOfTheEnvironment) {
  seen = {};
  w16::setEnvironmentVariable("CAPTION", "Setup");
  interpreter->installHandler(kw::RELEASE, LookAtMainWindow);
  EXPECT_EQ(run(scriptText({"RELEASE()"})), kOk);
  w16::setEnvironmentVariable("CAPTION", std::nullopt);

  ASSERT_TRUE(seen.present);
  EXPECT_EQ(seen.caption, "Setup");
  EXPECT_FALSE(seen.visible);
  const w16::ScreenSize screen = w16::screenSize();
  EXPECT_EQ(seen.rect, (w16::Rect{0, 0, screen.width, screen.height}));
  EXPECT_EQ(seen.style, w16::WS_CAPTION);
  EXPECT_FALSE(seen.foundByOtherPrograms) << "only the bootstrap's window is called Setup";
  EXPECT_EQ(w16::ui::mainWindow(), nullptr) << "destroyed by the tidy-up";
}

// The interpreter registers as a DDE client before anything else; on a machine root that
// cannot be used the run ends at once with the DDE library's message.
TEST_F(Startup, ARootWithoutARuntimeFolderEndsTheRunWithTheDdeMessage) {
  writeFile("S/MAIN.SCR", "SET %A% = 1\r\n");
  const std::filesystem::path notAFolder = root.path() / "file";
  std::ofstream(notAFolder) << "a file";
  ::setenv("W16_ROOT", notAFolder.c_str(), 1);
  const Code result = interpreter->RunScript("C:\\S\\MAIN.SCR");
  ::setenv("W16_ROOT", root.path().c_str(), 1);
  EXPECT_EQ(result, kErrDdeInit);
  EXPECT_EQ(host->boxes, (std::vector<std::string>{"Setup|0|Error: Failed to initialise DDEML!"}));
  EXPECT_EQ(variable("A"), "");
}

}  // namespace
}  // namespace scrx16::testing
