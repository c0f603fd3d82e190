// UNSETUP's selection dialog 1101 as the Qt view shows it (offscreen, virtual clock), with the
// applications of an UNSETUP.INI sorted. W16_UPDATE_GOLDEN=1 writes the picture.

#include <gtest/gtest.h>

#include <filesystem>

#include "resources/unsetup/unsetup_resources.h"
#include "tests/support/reference_picture.h"
#include "unsetup/application_list_dialog.h"
#include "w16/core/clock.h"
#include "w16/ui/color.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace {

TEST(SelectionDialogPicture, ListsTheApplicationsSorted) {
  ::unsetenv("W16_UI");  // this test wants the Qt view, on the offscreen platform
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ASSERT_TRUE(w16::qt::installQtView());
  unsetup::resources::RegisterResources();
  w16::Dialog::setColors(w16::rgb(192, 192, 192), w16::rgb(0, 0, 0));
  auto& view = static_cast<w16::qt::QtView&>(w16::ui::view());

  unsetup::ApplicationListDialog dialog({"KVTX WIN", "Application", "Other Tool"});
  bool compared = false;
  view.setSteps({{100, [&](w16::qt::QtView&) {
                    compared = true;
                    EXPECT_TRUE(w16::testing::matchesReferencePicture(
                        w16::qt::windowImage(dialog),
                        std::filesystem::path(W16_TEST_DIR) / "pictures" / "selection.png"));
                    dialog.endDialog(2);
                  }}});
  EXPECT_FALSE(dialog.Choose());
  EXPECT_TRUE(compared);
  w16::ui::installView(nullptr);
}

}  // namespace
