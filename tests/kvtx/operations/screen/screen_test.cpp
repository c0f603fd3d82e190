// The writing dialogs as the Qt view draws them on the offscreen platform: every label fits its
// control, a disabled radio button still shows its label (a model whose inputs it lacks greys
// them, it does not blank them), and dialog 105 after a recognition looks as the picture of
// docs/kvtx.md shows it (W16_UPDATE_GOLDEN=1 writes that reference).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>

#include "kvtx/operations/programming_dialog.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_dialogs.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/kvtx/support/qt_screen_fixture.h"
#include "tests/support/reference_picture.h"
#include "tests/support/temp_root.h"
#include "tools/txsim/simulator.h"
#include "w16/core/clock.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/constants.h"
#include "w16/ui/dialog.h"
#include "w16/ui/message_box.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/qt/screenshot.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

using Screen = testing::QtScreenTest;

TEST_F(Screen, EveryRadioAndCheckBoxLabelFitsItsControl) {
  for (const int id : {105, 124, 128, 129, 130, 133}) {
    w16::Dialog dialog(id);
    ASSERT_TRUE(dialog.createModeless()) << id;
    for (w16::Window* child : dialog.children()) {
      // Radio buttons and check boxes: a push button's hint has a least width of the style's.
      auto* button = qobject_cast<QAbstractButton*>(view().widgetFor(*child));
      if (button == nullptr || qobject_cast<QPushButton*>(button) != nullptr) continue;
      EXPECT_LE(button->sizeHint().width(), button->width())
          << "dialog " << id << " control " << child->id() << " \"" << child->text() << "\"";
    }
    dialog.destroy();
  }
}

TEST_F(Screen, ADisabledRadioButtonShowsItsLabelInGrey) {
  w16::Dialog dialog(resources::dialog_id::kProgramming);
  ASSERT_TRUE(dialog.createModeless());
  dialog.enableItem(resources::programming_id::kPt100, false);
  auto* radio = qobject_cast<QRadioButton*>(
      view().widgetFor(*dialog.item(resources::programming_id::kPt100)));
  ASSERT_NE(radio, nullptr);
  EXPECT_FALSE(radio->isEnabled());
  const QColor text = radio->palette().color(QPalette::Disabled, QPalette::WindowText);
  EXPECT_LT(text.lightness(), 160) << "the dialog face is 192 grey";
  dialog.destroy();
}

// Dialog 105 after recognising a KVTX-21-U: the resistance inputs greyed.
TEST_F(Screen, TheProgrammingDialogAfterRecognition) {
  txsim::SimulatorOptions options;
  options.transmitter.model = *txsim::findModel("KVTX-21-U");
  txsim::Simulator simulator(options);
  w16::VirtualSerialLine line("COM1", simulator);
  linkSettings().portIndex = 0;
  // As the read-out of that transmitter leaves the configuration.
  TransmitterConfig& config = transmitterConfig();
  config.sensorType = 4;
  config.rangeMin = 0.0f;
  config.rangeMax = 600.0f;
  config.threshold = 80.0f;
  config.hysteresis = 5.0f;
  const auto reference = std::filesystem::path(W16_SOURCE_DIR) / "docs" / "kvtx-programming.png";
  view().setSteps({
      {0,
       [](w16::qt::QtView&) {
         static_cast<w16::MessageBox*>(w16::ui::modalStack().back())->answer(w16::IDOK);
       }},
      {3000,
       [&](w16::qt::QtView&) {
         w16::Window* dialog = w16::ui::activeWindow();
         ASSERT_NE(dialog, nullptr);
         EXPECT_TRUE(
             w16::testing::matchesReferencePicture(w16::qt::windowImage(*dialog), reference));
         static_cast<w16::Dialog*>(dialog)->endDialog(w16::IDCANCEL);
       }},
  });
  ProgrammingDialog dialog;
  dialog.runModal();
}

}  // namespace
}  // namespace kvtx
