// The configurator as the Qt view shows it, on the offscreen platform, against the simulator on
// the virtual clock, compared with reference pictures: the main window and dialog 113 after a
// read-out (the pictures of docs/kvtx.md), the port dialog with its closed combo box, the About
// box with the program's icon, the Polish file dialog, and dialog 113 behind the message box of
// a port that does not open, its labels as readable as before. W16_UPDATE_GOLDEN=1 writes the
// reference pictures.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kvtx/operations/operation_commands.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/kvtx_app.h"
#include "resources/kvtx/kvtx_menu.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_root.h"
#include "tools/txsim/simulator.h"
#include "w16/core/clock.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/dos_path.h"
#include "w16/core/root.h"
#include "w16/ui/constants.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_box.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

using namespace resources::menu_id;

const std::filesystem::path kDocs = std::filesystem::path(W16_SOURCE_DIR) / "docs";
const std::filesystem::path kPictures = std::filesystem::path(W16_TEST_DIR) / "pictures";

// The windows as they lie on the screen, each over the ones before it, in a one-pixel border
// (the offscreen platform draws no window frames).
QImage screenOf(w16::qt::QtView& view, const std::vector<w16::Window*>& windows) {
  QRect area;
  for (w16::Window* window : windows)
    area |= view.widgetFor(*window)->geometry().adjusted(-1, -1, 1, 1);
  QImage screen(area.size(), QImage::Format_RGB32);
  screen.fill(Qt::black);
  QPainter painter(&screen);
  for (w16::Window* window : windows) {
    QWidget* widget = view.widgetFor(*window);
    const QRect place = widget->geometry().translated(-area.topLeft());
    painter.fillRect(place.adjusted(-1, -1, 1, 1), Qt::black);
    painter.drawImage(place.topLeft(), widget->grab().toImage());
  }
  return screen;
}

w16::Dialog* activeDialog() { return dynamic_cast<w16::Dialog*>(w16::ui::activeWindow()); }

TEST(Screenshots, WhatTheUserSees) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot().ok());
  const auto profile = root.driveC() / "WINDOWS" / "KVTX.INI";
  std::ofstream(profile) << "[COM]\nCOM=0\n";
  // The file dialog lists the current directory: one of the fresh root, not the build folder's.
  ASSERT_TRUE(w16::setCurrentDrive('C').ok());
  ASSERT_TRUE(w16::setCurrentDirectory("C:\\WINDOWS").ok());
  ::unsetenv("W16_UI");  // this test wants the Qt view, on the offscreen platform
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ASSERT_TRUE(w16::qt::installQtView());
  auto& view = static_cast<w16::qt::QtView&>(w16::ui::view());

  txsim::SimulatorOptions options;
  options.transmitter.model = *txsim::findModel("KVTX-21-U");
  txsim::Simulator simulator(options);
  w16::VirtualSerialLine line("COM1", simulator);

  int compared = 0;
  auto expectPicture = [&](const QImage& image, const std::filesystem::path& reference) {
    ++compared;
    EXPECT_TRUE(w16::testing::matchesReferencePicture(image, reference));
  };
  auto expectWindow = [&](w16::Window* window, const std::filesystem::path& reference) {
    ASSERT_NE(window, nullptr) << reference;
    expectPicture(w16::qt::windowImage(*window), reference);
  };
  auto command = [](int id) {
    return [id](w16::qt::QtView&) { w16::ui::mainWindow()->menuCommand(id); };
  };
  auto pictureAndClose = [&](std::filesystem::path reference) {
    return [&, reference](w16::qt::QtView&) {
      expectWindow(activeDialog(), reference);
      if (w16::Dialog* dialog = activeDialog()) dialog->endDialog(w16::IDCANCEL);
    };
  };
  view.setSteps({
      {6000, pictureAndClose(kDocs / "kvtx-initialization.png")},
      // The main window as it starts: the toolbar and a strip of the view.
      {100,
       [&](w16::qt::QtView&) {
         expectWindow(w16::ui::mainWindow(), kDocs / "kvtx-main-window.png");
       }},
      {100, command(kPort)},
      {100, pictureAndClose(kPictures / "port-dialog-closed-combo.png")},
      {100, command(kAppAbout)},
      {100, pictureAndClose(kPictures / "about-box-program-icon.png")},
      {100, command(kFileOpen)},
      {100, pictureAndClose(kPictures / "open-dialog-polish.png")},
      // COM5 is not there: dialog 113, still initialising (it ends unseen), asks for another
      // port in a box over the main window; the picture lays the dialog's widget under the box.
      {100,
       [&](w16::qt::QtView&) {
         std::ofstream(profile) << "[COM]\nCOM=4\n";
         w16::ui::mainWindow()->menuCommand(kInitialization);
       }},
      {2000,
       [&](w16::qt::QtView&) {
         auto* box = dynamic_cast<w16::MessageBox*>(w16::ui::activeWindow());
         ASSERT_NE(box, nullptr);
         expectPicture(screenOf(view, {w16::ui::findTopLevel("113"), box}),
                       kPictures / "dialog-behind-message-box.png");
         box->answer(w16::IDOK);
       }},
      {100,
       [](w16::qt::QtView&) {
         if (w16::Dialog* dialog = activeDialog()) dialog->endDialog(1);
       }},
      {100, [](w16::qt::QtView&) { w16::ui::mainWindow()->close(); }},
  });
  registerOperationCommands();
  CKvtxApp app;
  ASSERT_TRUE(app.initInstance());
  app.run();
  EXPECT_EQ(compared, 6);
  clearDialogCommands();
  w16::ui::installView(nullptr);
}

}  // namespace
}  // namespace kvtx
