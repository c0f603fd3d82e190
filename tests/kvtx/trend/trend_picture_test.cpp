// The trend window as the Qt view draws it with Qt Charts, on the offscreen platform: the live
// display of a transmitter whose value drifts, after a minute of the virtual clock, compared with
// the reference picture (docs/kvtx-trend.png; W16_UPDATE_GOLDEN=1 writes it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kvtx/operations/operation_commands.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/kvtx_app.h"
#include "kvtx/trend/trend_display.h"
#include "kvtx/trend/trend_recorder.h"
#include "resources/kvtx/kvtx_menu.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_root.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/dialog.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

TEST(TrendPicture, AMinuteOfADriftingValueBesideTheLiveDisplay) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot().ok());
  std::ofstream(root.driveC() / "WINDOWS" / "KVTX.INI") << "[COM]\nCOM=0\n";
  ::unsetenv("W16_UI");  // this test wants the Qt view, on the offscreen platform
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ASSERT_TRUE(w16::qt::installQtView());
  auto& view = static_cast<w16::qt::QtView&>(w16::ui::view());

  txsim::SimulatorOptions options;
  options.transmitter.model = *txsim::findModel("KVTX-22");
  options.drift.amplitude = 2.0f;
  txsim::Simulator simulator(options);
  w16::VirtualSerialLine line("COM1", simulator);

  bool compared = false;
  auto closeActive = [](w16::qt::QtView&) {
    if (auto* dialog = dynamic_cast<w16::Dialog*>(w16::ui::activeWindow())) dialog->endDialog(1);
  };
  view.setSteps({
      {6000, closeActive},
      {100,
       [](w16::qt::QtView&) { w16::ui::mainWindow()->menuCommand(resources::menu_id::kDisplay); }},
      {60000,
       [&](w16::qt::QtView&) {
         w16::Window* trend = w16::ui::findTopLevel("trend");
         ASSERT_NE(trend, nullptr);
         EXPECT_GE(trendRecorder().samples().size(), 15u);
         compared = true;
         EXPECT_TRUE(w16::testing::matchesReferencePicture(
             w16::qt::windowImage(*trend),
             std::filesystem::path(W16_SOURCE_DIR) / "docs" / "kvtx-trend.png"));
       }},
      {100, closeActive},
      {100, [](w16::qt::QtView&) { w16::ui::mainWindow()->close(); }},
  });
  registerOperationCommands();
  registerTrendDisplay();
  CKvtxApp app;
  ASSERT_TRUE(app.initInstance());
  app.run();
  EXPECT_TRUE(compared);
  EXPECT_EQ(w16::ui::findTopLevel("trend"), nullptr) << "the trend goes with the live display";
  clearDialogCommands();
  w16::ui::installView(nullptr);
}

}  // namespace
}  // namespace kvtx
