/*
 * Lets the user pick the calibration stages, after a warning that can close the dialog at once.
 * Clicks change only the dialog's own switches; onDestroy() turns them into the stage bits and
 * reverse flag of the shared calibration choice, which is where the result is found afterwards.
 * The input, output and compensation marks are driven by the code from those switches, while the
 * trim and reverse switches are read back from their buttons.
 */
#include "kvtx/operations/calibration_settings_dialog.h"

#include <utility>

#include "kvtx/shell/calibration_choice.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

namespace ids = resources::calibration_settings_id;

constexpr std::string_view kWarning =
    "UWAGA! Błędna kalibracja przetwornika spowoduje jego niepoprawne funkcjonowanie. Czy "
    "kontynuować?";
// The first SensorType code of the millivolt inputs (thermocouples and "Napięcie").
constexpr std::int32_t kFirstVoltageSensor = 3;

}  // namespace

CalibrationSettingsDialog::CalibrationSettingsDialog(w16::Window* owner)
    : w16::Dialog(resources::dialog_id::kCalibrationSettings, owner) {}

bool CalibrationSettingsDialog::onInitDialog() {
  if (w16::frameworkMessageBox(kWarning, w16::MB_OKCANCEL | w16::MB_ICONSTOP) == w16::IDCANCEL) {
    endDialog(w16::IDCANCEL);
    return true;
  }
  // Switch and mark are cleared together, since toggle() works from the switch and never reads the
  // button.
  for (const int id : {ids::kInput, ids::kOutput, ids::kCompensation}) {
    stateOf(id) = false;
    checkDlgButton(id, w16::BST_UNCHECKED);
  }
  calibrationChoice().stageBits = 0;
  return true;
}

// Millivolt inputs qualify on every model, codes below 3 only on the two named ones: a Pt100 (code
// 1) passes on a KVTX-22 but not under another name. The name must match exactly.
bool CalibrationSettingsDialog::compensationPossible() {
  const std::string& model = transmitterModel().name;
  return transmitterConfig().sensorType >= kFirstVoltageSensor || model == "KVTX-22" ||
         model == "ZB-22";
}

// Any id other than input or output yields compensation_, so pass only the three stage ids.
bool& CalibrationSettingsDialog::stateOf(int id) {
  return id == ids::kInput ? input_ : id == ids::kOutput ? output_ : compensation_;
}

void CalibrationSettingsDialog::toggle(int id) {
  // A refusal clears the mark and leaves the switch untouched, which keeps a stage that cannot run
  // out of the stage bits.
  if (id == ids::kCompensation && !compensationPossible()) {
    checkDlgButton(id, w16::BST_UNCHECKED);
    return;
  }
  bool& state = stateOf(id);
  state = !state;
  checkDlgButton(id, state ? w16::BST_CHECKED : w16::BST_UNCHECKED);
}

void CalibrationSettingsDialog::onCommand(int id, int notify) {
  if (notify == w16::BN_CLICKED) {
    switch (id) {
      case ids::kInput:
      case ids::kOutput:
      case ids::kCompensation:
        toggle(id);
        return;
      case ids::kAll:
        // Inverts each stage instead of setting it: with only input marked, the result is output
        // and compensation marked (if possible) and input cleared.
        for (const int stage : {ids::kCompensation, ids::kOutput, ids::kInput}) toggle(stage);
        return;
      case ids::kSetTrim:
      case ids::kCancelTrim:
        // A click on either button reads both, so a change in the other's mark is picked up too.
        setTrim_ = isDlgButtonChecked(ids::kSetTrim) == w16::BST_CHECKED;
        cancelTrim_ = isDlgButtonChecked(ids::kCancelTrim) == w16::BST_CHECKED;
        return;
      case ids::kReverse:
        reverse_ = isDlgButtonChecked(ids::kReverse) == w16::BST_CHECKED;
        return;
      default:
        break;
    }
  }
  // Other ids and other notifications go to the base class; the cases handled above have already
  // returned.
  w16::Dialog::onCommand(id, notify);
}

void CalibrationSettingsDialog::onDestroy() {
  // However the dialog was closed, the marks are the choice. A refused compensation never got
  // its mark, so the switches' states are their marks.
  CalibrationChoice& choice = calibrationChoice();
  // Rebuilt from zero, so a stage from an earlier choice cannot survive among the new bits.
  choice.stageBits = 0;
  const std::pair<bool, std::uint16_t> marks[] = {
      {input_, CalibrationChoice::kInput},
      {output_, CalibrationChoice::kOutput},
      {setTrim_, CalibrationChoice::kSetTrim},
      {cancelTrim_, CalibrationChoice::kCancelTrim},
      {compensation_, CalibrationChoice::kCompensation}};
  for (const auto& [marked, stage] : marks)
    if (marked) choice.stageBits |= stage;
  choice.reverse = reverse_ ? 1 : 0;
  w16::Dialog::onDestroy();
}

}  // namespace kvtx
