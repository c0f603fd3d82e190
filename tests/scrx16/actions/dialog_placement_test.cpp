// The placement rule of the built-in dialogs and the copy window, mode by mode, on a main
// window of 1024 x 768 pixels.

#include <gtest/gtest.h>

#include "scrx16/actions/dialog_placement.h"
#include "w16/ui/constants.h"
#include "w16/ui/ui.h"
#include "w16/ui/window.h"

namespace scrx16::testing {
namespace {

// `placed` is the expected x, y, width and height. In mode 0 a coordinate of -1 keeps the window's
// own.
struct PlacementCase {
  const char* name;
  int xMode, yMode, x, y;
  w16::Rect placed;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, MovesTheWindowAndGrowsItByOnePixel) {
  const PlacementCase& c = GetParam();
  w16::Window main;
  ASSERT_TRUE(main.create({"", w16::WS_CAPTION, {0, 0, 1024, 768}, 0, "main"}));
  w16::ui::setMainWindow(&main);
  w16::Window dialog;
  ASSERT_TRUE(dialog.create({"Setup", w16::WS_POPUP, {5, 7, 300, 200}, 0, "dialog"}, &main));

  DialogPlacement placement;
  placement.xMode = c.xMode;
  placement.yMode = c.yMode;
  placement.x = c.x;
  placement.y = c.y;
  placement.place(dialog);
  EXPECT_EQ(dialog.rect(), c.placed);
  // `main` is a local, so the registered pointer must not outlive it.
  w16::ui::setMainWindow(nullptr);
}

// The expected positions count with the grown size. Near the bottom right 20 pixels stay free:
// 1024 - 301 - 20 = 703 and 768 - 201 - 20 = 547. Centring halves what is left and rounds down,
// (1024 - 301) / 2 = 361, and takes no notice of the explicit 40 and 50.
INSTANTIATE_TEST_SUITE_P(
    Modes, Placement,
    ::testing::Values(PlacementCase{"Kept", 0, 0, -1, -1, {5, 7, 301, 201}},
                      PlacementCase{"Explicit", 0, 0, 40, 50, {40, 50, 301, 201}},
                      PlacementCase{"ExplicitXOnly", 0, 0, 40, -1, {40, 7, 301, 201}},
                      PlacementCase{"NearTopLeft", 1, 1, -1, -1, {20, 40, 301, 201}},
                      PlacementCase{"NearBottomRight", 2, 2, -1, -1, {703, 547, 301, 201}},
                      PlacementCase{"Centred", 3, 3, 40, 50, {361, 283, 301, 201}},
                      PlacementCase{"CentredAcrossOnly", 3, 0, -1, -1, {361, 7, 301, 201}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scrx16::testing
