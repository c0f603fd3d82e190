// SETUP's window as the Qt view shows it (offscreen, virtual clock): grey, with the first line
// of SETUP.DAT in its middle, and grey without one. W16_UPDATE_GOLDEN=1 writes the pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "resources/setup/setup_resources.h"
#include "setup/bootstrap_dialog.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/dos_path.h"
#include "w16/core/root.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace {

const std::filesystem::path kPictures = std::filesystem::path(W16_TEST_DIR) / "pictures";

// The window as it stands once it is up; its steps are not run.
class StillBootstrapDialog : public setup::BootstrapDialog {
 public:
  using BootstrapDialog::BootstrapDialog;

 protected:
  void onOK() override {}
};

class BootstrapPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(BootstrapPicture, ShowsTheDisplayText) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  std::filesystem::create_directories(root.driveC() / "DISK");
  if (*GetParam() != '\0')
    std::ofstream(root.driveC() / "DISK" / "SETUP.DAT", std::ios::binary)
        << "Preparing the installation of KVTX WIN...\r\nnot shown\r\n";
  ASSERT_TRUE(w16::setCurrentDrive('C'));
  ASSERT_TRUE(w16::setCurrentDirectory("C:\\DISK"));
  ::unsetenv("W16_UI");  // this test wants the Qt view, on the offscreen platform
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ASSERT_TRUE(w16::qt::installQtView());
  setup::resources::RegisterResources();
  auto& view = static_cast<w16::qt::QtView&>(w16::ui::view());

  setup::BootstrapInstaller installer({}, "");
  StillBootstrapDialog dialog(installer);
  bool compared = false;
  view.setSteps(
      {{100, [&](w16::qt::QtView&) {
          compared = true;
          EXPECT_TRUE(w16::testing::matchesReferencePicture(
              w16::qt::windowImage(dialog),
              kPictures / (std::string(*GetParam() ? "with" : "without") + "-setup-dat.png")));
          dialog.endDialog(0);
        }}});
  EXPECT_EQ(dialog.runModal(), 0);
  EXPECT_TRUE(compared);
  w16::ui::installView(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BootstrapPicture, ::testing::Values("SETUP.DAT", ""),
                         [](const auto& info) {
                           return std::string(*info.param ? "WithSetupDat" : "WithoutSetupDat");
                         });

}  // namespace
