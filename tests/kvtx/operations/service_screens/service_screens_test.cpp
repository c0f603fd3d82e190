// The service dialogs as the Qt view draws them on the offscreen platform, against the simulator
// on the virtual clock: each after a typical use, compared with the pictures of
// docs/kvtx-service-dialogs.md (W16_UPDATE_GOLDEN=1 writes them); the sensor lines fit their
// controls, and the line monitor keeps its newest bytes in view.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <filesystem>
#include <functional>

#include "kvtx/operations/hart_console_dialog.h"
#include "kvtx/operations/line_monitor_dialog.h"
#include "kvtx/operations/sensor_dialog.h"
#include "kvtx/operations/text_memo_dialog.h"
#include "resources/kvtx/kvtx_ids.h"
#include "tests/kvtx/support/qt_screen_fixture.h"
#include "tests/support/reference_picture.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/dialog.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

const std::filesystem::path kDocs = std::filesystem::path(W16_SOURCE_DIR) / "docs";

class ServiceScreens : public testing::QtScreenTest {
 protected:
  void SetUp() override {
    QtScreenTest::SetUp();
    linkSettings().portIndex = 0;
  }

  // Runs `dialog` modally; after `wait` ms the user's `act` runs, 3000 ms later `look` looks at
  // the dialog on the screen, and the dialog ends.
  void runAndLook(w16::Dialog& dialog, w16::Milliseconds wait,
                  std::function<void(w16::Dialog&)> act, std::function<void(w16::Dialog&)> look) {
    view().setSteps({
        {wait, [&](w16::qt::QtView&) { act(dialog); }},
        {3000,
         [&](w16::qt::QtView&) {
           look(*static_cast<w16::Dialog*>(w16::ui::activeWindow()));
           static_cast<w16::Dialog*>(w16::ui::activeWindow())->endDialog(w16::IDCANCEL);
         }},
    });
    dialog.runModal();
  }
  void expectPicture(w16::Window& window, const char* name) {
    EXPECT_TRUE(w16::testing::matchesReferencePicture(w16::qt::windowImage(window), kDocs / name));
  }
};

TEST_F(ServiceScreens, TheSensorDataOfAResistanceInput) {
  txsim::SimulatorOptions options;
  options.transmitter.sensorCode = 0;
  txsim::Simulator simulator(options);
  w16::VirtualSerialLine line("COM1", simulator);
  SensorDialog dialog;
  runAndLook(
      dialog, 0, [](w16::Dialog&) {},
      [&](w16::Dialog& shown) {
        for (const int id : {131, 133, 134, 135}) {
          auto* label = qobject_cast<QLabel*>(view().widgetFor(*shown.item(id)));
          ASSERT_NE(label, nullptr);
          EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
        expectPicture(shown, "kvtx-sensor.png");
      });
}

TEST_F(ServiceScreens, TheTextMemoAfterAWrite) {
  txsim::Simulator simulator(txsim::SimulatorOptions{});
  w16::VirtualSerialLine line("COM1", simulator);
  TextMemoDialog dialog;
  runAndLook(
      dialog, 2000,
      [](w16::Dialog& shown) {
        shown.item(101)->type("TT-101, KOCIOL 2");
        shown.item(132)->click();
      },
      [&](w16::Dialog& shown) { expectPicture(shown, "kvtx-text-memo.png"); });
}

// After a minute of another master's traffic the text reaches far below the edit: the screen
// shows its end.
TEST_F(ServiceScreens, TheLineMonitorShowsItsNewestBytes) {
  txsim::SimulatorOptions options;
  options.otherMaster.period = 1000;
  txsim::Simulator simulator(options);
  w16::VirtualSerialLine line("COM1", simulator);
  LineMonitorDialog dialog;
  runAndLook(
      dialog, 60000, [](w16::Dialog&) {},
      [&](w16::Dialog& shown) {
        auto* edit = qobject_cast<QPlainTextEdit*>(view().widgetFor(*shown.item(130)));
        ASSERT_NE(edit, nullptr);
        EXPECT_GT(edit->verticalScrollBar()->maximum(), 0) << "more than the edit holds";
        EXPECT_GT(edit->verticalScrollBar()->value(), 0) << "scrolled down";
        EXPECT_TRUE(edit->viewport()->rect().contains(edit->cursorRect()))
            << "the caret after the newest byte is in view";
        expectPicture(shown, "kvtx-line-monitor.png");
      });
}

TEST_F(ServiceScreens, TheHartConsoleAfterAFrameAndAConversion) {
  txsim::Simulator simulator(txsim::SimulatorOptions{});
  w16::VirtualSerialLine line("COM1", simulator);
  HartConsoleDialog dialog;
  runAndLook(
      dialog, 500,
      [](w16::Dialog& shown) {
        shown.item(149)->type(shown.itemText(149) + "0x2, 0x80, 0x0, 0x0,");
        shown.item(132)->click();
        shown.item(150)->type(shown.itemText(150) + "100");
        shown.item(134)->click();
      },
      [&](w16::Dialog& shown) { expectPicture(shown, "kvtx-hart-console.png"); });
}

}  // namespace
}  // namespace kvtx
