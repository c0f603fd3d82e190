// The calibration settings (dialog 112) on the Qt view, on the offscreen platform: the switches
// are check boxes the dialog marks itself, so a click the dialog refuses leaves its box clear on
// the screen too, whatever Qt would have toggled.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>

#include "kvtx/operations/calibration_settings_dialog.h"
#include "kvtx/shell/calibration_choice.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/temp_root.h"
#include "w16/core/clock.h"
#include "w16/core/root.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"
#include "w16/ui/qt/qt_view.h"
#include "w16/ui/ui.h"

namespace kvtx {
namespace {

namespace ids = resources::calibration_settings_id;

TEST(CalibrationSettingsOnScreen, ARefusedCompensationStaysClearAndAllMarksTheOthers) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot().ok());
  resources::registerResources();
  ::unsetenv("W16_UI");  // this test wants the Qt view, on the offscreen platform
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ASSERT_TRUE(w16::qt::installQtView());
  auto& view = static_cast<w16::qt::QtView&>(w16::ui::view());
  transmitterModel() = TransmitterModel{.name = "KVTX-21-R"};
  transmitterConfig().sensorType = 1;  // Pt 100: no compensation on a KVTX-21

  CalibrationSettingsDialog dialog;
  auto box = [&](int id) { return qobject_cast<QCheckBox*>(view.widgetFor(*dialog.item(id))); };
  auto click = [&](int id) {
    return [&, id](w16::qt::QtView& v) {
      qobject_cast<QAbstractButton*>(v.widgetFor(*dialog.item(id)))->click();
    };
  };
  bool compensationShown = true;
  bool inputShown = false;
  bool outputShown = false;
  view.setSteps({
      {100,
       [](w16::qt::QtView&) {
         auto* warning = dynamic_cast<w16::MessageBox*>(w16::ui::activeWindow());
         ASSERT_NE(warning, nullptr);
         warning->answer(w16::IDOK);
       }},
      {100, click(ids::kCompensation)},
      {100, [&](w16::qt::QtView&) { compensationShown = box(ids::kCompensation)->isChecked(); }},
      {100, click(ids::kAll)},
      {100,
       [&](w16::qt::QtView&) {
         inputShown = box(ids::kInput)->isChecked();
         outputShown = box(ids::kOutput)->isChecked();
         compensationShown = compensationShown || box(ids::kCompensation)->isChecked();
       }},
      {100, click(1)},
  });
  EXPECT_EQ(dialog.runModal(), w16::IDOK);
  EXPECT_FALSE(compensationShown);
  EXPECT_TRUE(inputShown);
  EXPECT_TRUE(outputShown);
  EXPECT_EQ(calibrationChoice().stageBits, CalibrationChoice::kInput | CalibrationChoice::kOutput);
  w16::ui::installView(nullptr);
}

}  // namespace
}  // namespace kvtx
