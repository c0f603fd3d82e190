// The pictures of docs/: the main window with its status panel and dialog 113 after a read-out,
// drawn by the Qt view on the offscreen platform, against the simulator on the virtual clock.
// W16_UPDATE_DOCS=1 writes them into docs/; otherwise they go to the test's build folder.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kvtx/operations/operation_commands.h"
#include "kvtx/shell/kvtx_app.h"
#include "tests/support/temp_root.h"
#include "tools/txsim/simulator.h"
#include "w16/core/clock.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/dialog.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

std::filesystem::path pictureFolder() {
  if (std::getenv("W16_UPDATE_DOCS")) return std::filesystem::path(W16_SOURCE_DIR) / "docs";
  return std::filesystem::current_path();
}

TEST(Screenshots, MainWindowAndInitializationAfterAReadOut) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot().ok());
  std::ofstream(root.driveC() / "WINDOWS" / "KVTX.INI") << "[COM]\nCOM=0\n";
  ::unsetenv("W16_UI");  // this test wants the Qt view, on the offscreen platform
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ASSERT_TRUE(w16::qt::installQtView());
  auto& view = static_cast<w16::qt::QtView&>(w16::ui::view());

  txsim::SimulatorOptions options;
  options.transmitter.model = *txsim::findModel("KVTX-21-U");
  txsim::Simulator simulator(options);
  w16::VirtualSerialLine line("COM1", simulator);

  const std::filesystem::path folder = pictureFolder();
  std::vector<std::filesystem::path> written;
  auto picture = [&](w16::Window* window, const char* name) {
    ASSERT_NE(window, nullptr);
    QWidget* widget = view.widgetFor(*window);
    ASSERT_NE(widget, nullptr);
    const auto file = folder / name;
    ASSERT_TRUE(w16::qt::saveWidgetPng(*widget, file).ok());
    written.push_back(file);
  };
  view.setSteps({
      {6000,
       [&](w16::qt::QtView&) {
         picture(w16::ui::activeWindow(), "kvtx-initialization.png");
         static_cast<w16::Dialog*>(w16::ui::activeWindow())->endDialog(1);
       }},
      // The normal placement shows only the toolbar and a strip; the picture shows the panel.
      {100,
       [](w16::qt::QtView&) {
         w16::ui::mainWindow()->move({10, 10, 750, 420});
       }},
      {100, [&](w16::qt::QtView&) { picture(w16::ui::mainWindow(), "kvtx-main-window.png"); }},
      {100, [](w16::qt::QtView&) { w16::ui::mainWindow()->close(); }},
  });
  registerOperationCommands();
  CKvtxApp app;
  ASSERT_TRUE(app.initInstance());
  app.run();
  ASSERT_EQ(written.size(), 2u);
  for (const auto& file : written) EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
  w16::ui::installView(nullptr);
}

}  // namespace
}  // namespace kvtx
