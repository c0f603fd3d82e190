// F1 in dialog 113 on the screen: the Qt view's help browser opens the dialog's page (offscreen,
// compared with docs/kvtx-help.png; W16_UPDATE_GOLDEN=1 writes it).
#include <gtest/gtest.h>

#include <QTextBrowser>
#include <filesystem>
#include <fstream>

#include "kvtx/operations/operation_commands.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/help_commands.h"
#include "kvtx/shell/kvtx_app.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_root.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/dialog.h"
#include "w16/ui/qt/help_browser.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

// Runs the application once in the Qt view against a simulated transmitter and checks that the
// help key in dialog 113 opens that dialog's page with the right titles and look. The work is done
// by timed steps, queued on the view before the application starts. While run() holds the test,
// they press the key, check the browser, end the dialog and close the main window so that run()
// can return.
TEST(HelpPicture, F1InTheReadOutOpensItsPage) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot().ok());
  std::ofstream(root.driveC() / "WINDOWS" / "KVTX.INI") << "[COM]\nCOM=0\n";
  ::setenv("W16_HELP_PATH", (std::filesystem::path(W16_SOURCE_DIR) / "docs" / "help").c_str(), 1);
  ::unsetenv("W16_UI");
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ASSERT_TRUE(w16::qt::installQtView());
  // The cast relies on installQtView having succeeded just before.
  auto& view = static_cast<w16::qt::QtView&>(w16::ui::view());
  txsim::Simulator simulator(txsim::SimulatorOptions{});
  w16::VirtualSerialLine line("COM1", simulator);

  bool shown = false;
  view.setSteps({
      {6000,
       [](w16::qt::QtView&) {
         auto* dialog = dynamic_cast<w16::Dialog*>(w16::ui::activeWindow());
         // A failed ASSERT leaves only this step's lambda; the later steps still run and close the
         // program.
         ASSERT_NE(dialog, nullptr);
         EXPECT_EQ(dialog->templateId(), 113);
         EXPECT_TRUE(dialog->pressHelpKey());
       }},
      {100,
       [&](w16::qt::QtView& qt) {
         w16::qt::HelpBrowser* browser = qt.helpBrowser();
         ASSERT_NE(browser, nullptr);
         EXPECT_EQ(browser->topic().page.filename(), "dialog-113.html");
         EXPECT_EQ(browser->browser()->documentTitle().toStdString(), "Inicjalizacja");
         EXPECT_EQ(browser->windowTitle().toStdString(), "Inicjalizacja - Pomoc");
         // Set before the picture is compared, so that the check after run() tells a step that was
         // not reached from a picture that differs.
         shown = true;
         EXPECT_TRUE(w16::testing::matchesReferencePicture(
             browser->grab().toImage(),
             std::filesystem::path(W16_SOURCE_DIR) / "docs" / "kvtx-help.png"));
       }},
      {100,
       [](w16::qt::QtView&) {
         if (auto* dialog = dynamic_cast<w16::Dialog*>(w16::ui::activeWindow()))
           dialog->endDialog(1);
       }},
      {100, [](w16::qt::QtView&) { w16::ui::mainWindow()->close(); }},
  });
  registerOperationCommands();
  registerHelpCommands();
  CKvtxApp app;
  ASSERT_TRUE(app.initInstance());
  app.run();
  EXPECT_TRUE(shown);
  // The commands and the view are global, so they are taken back for tests that follow in the same
  // process.
  clearDialogCommands();
  w16::ui::installView(nullptr);
  ::unsetenv("W16_HELP_PATH");
}

}  // namespace
}  // namespace kvtx
