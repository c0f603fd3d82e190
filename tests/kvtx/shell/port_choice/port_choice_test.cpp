// The port dialog (107) at start-up on a fresh root keeps the user's choice however often the
// screen repaints it: through the Qt widgets (keys on the combo box, repaints, a click on OK) and
// through the headless view (a UI script, with repaints forced between its actions).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <fstream>
#include <sstream>
#include <string>

#include "kvtx/link/link_settings.h"
#include "kvtx/operations/operation_commands.h"
#include "kvtx/shell/command_table.h"
#include "kvtx/shell/kvtx_app.h"
#include "kvtx/shell/port_dialog.h"
#include "resources/kvtx/kvtx_ids.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/core/root.h"
#include "w16/ui/control.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_box.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

class PortChoice : public w16::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(w16::ensureRoot().ok());
    linkSettings() = LinkSettings{};
    registerOperationCommands();
  }
  void TearDown() override {
    app.reset();
    clearDialogCommands();
    UiTest::TearDown();
  }

  std::string profile() const {
    std::ifstream file(root.driveC() / "WINDOWS" / "KVTX.INI");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static w16::Window* portDialog() {
    return w16::ui::findTopLevel(std::to_string(resources::dialog_id::kPort));
  }
  // One step of ending the run: answers a message box, ends a dialog, or closes the main window.
  static void closeActive() {
    w16::Window* active = w16::ui::activeWindow();
    if (auto* box = dynamic_cast<w16::MessageBox*>(active))
      box->answer(box->escapeAnswer());
    else if (auto* dialog = dynamic_cast<w16::Dialog*>(active))
      dialog->endDialog(w16::IDCANCEL);
    else if (w16::ui::mainWindow() != nullptr)
      w16::ui::mainWindow()->close();
  }

  w16::testing::TempRoot root;
  std::unique_ptr<CKvtxApp> app = std::make_unique<CKvtxApp>();
};

TEST_F(PortChoice, QtWidgetsKeepTheChoiceThroughRepaints) {
  auto owned = std::make_unique<w16::qt::QtView>();
  w16::qt::QtView& view = *owned;
  w16::ui::installView(std::move(owned));
  auto widgetOf = [&view](int id) { return view.widgetFor(*portDialog()->control(id)); };
  auto repaint = [&view] {
    for (int i = 0; i < 3; ++i) view.widgetFor(*portDialog())->repaint();
  };
  int shownBeforeOk = -2;
  view.setSteps({
      {100,
       [&](w16::qt::QtView&) {
         ASSERT_NE(portDialog(), nullptr);
         auto* combo = qobject_cast<QComboBox*>(widgetOf(resources::port_id::kCombo));
         ASSERT_NE(combo, nullptr);
         // No port chosen yet: Down three times goes com1, com2, com3.
         for (int i = 0; i < 3; ++i) {
           QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
           QCoreApplication::sendEvent(combo, &down);
           repaint();
         }
       }},
      {100,
       [&](w16::qt::QtView&) {
         repaint();
         shownBeforeOk =
             qobject_cast<QComboBox*>(widgetOf(resources::port_id::kCombo))->currentIndex();
         qobject_cast<QPushButton*>(widgetOf(w16::IDOK))->click();
       }},
      // The read-out then fails on the missing COM3; end it and the program.
      {100, [](w16::qt::QtView&) { closeActive(); }},
      {100, [](w16::qt::QtView&) { closeActive(); }},
      {100, [](w16::qt::QtView&) { closeActive(); }},
      {100, [](w16::qt::QtView&) { closeActive(); }},
  });
  ASSERT_TRUE(app->initInstance());
  app->run();
  EXPECT_EQ(shownBeforeOk, 2);
  EXPECT_EQ(linkSettings().portIndex, 2);
  EXPECT_NE(profile().find("COM=2"), std::string::npos) << profile();
}

// Repaints a window of the model on every tick, as a screen does whenever something covers it.
class Repainter final : public w16::Window {
 public:
  Repainter() {
    create(w16::WindowDescription{.name = "repainter"});
    setTimer(1, 10);
  }
  ~Repainter() override { destroy(); }
  void onTimer(int) override {
    if (w16::Window* dialog = w16::ui::findTopLevel(std::to_string(resources::dialog_id::kPort)))
      dialog->onPaint();
  }
};

TEST_F(PortChoice, HeadlessScriptKeepsTheChoiceThroughRepaints) {
  useScript(
      "wait 50\n"
      "select 107/148 2\n"
      "wait 100\n"
      "key Enter\n"
      "wait 100\n"
      "close 113\n"
      "close main\n");
  Repainter repainter;
  ASSERT_TRUE(app->initInstance());
  app->run();
  EXPECT_EQ(linkSettings().portIndex, 2);
  EXPECT_NE(profile().find("COM=2"), std::string::npos) << profile();
}

}  // namespace
}  // namespace kvtx
