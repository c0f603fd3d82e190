#include "kvtx/operations/operation_commands.h"

#include "kvtx/operations/calibration_settings_dialog.h"
#include "kvtx/operations/delta_dialog.h"
#include "kvtx/operations/display_dialog.h"
#include "kvtx/operations/guided_calibration_dialog.h"
#include "kvtx/operations/initialization_dialog.h"
#include "kvtx/operations/line_monitor_dialog.h"
#include "kvtx/operations/memory_readout_dialog.h"
#include "kvtx/operations/sensor_dialog.h"
#include "kvtx/operations/service_calibration_dialog.h"
#include "kvtx/operations/text_memo_dialog.h"
#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/calibration_choice.h"
#include "kvtx/shell/command_table.h"
#include "resources/kvtx/kvtx_menu.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

template <class DialogClass>
DialogCommand modal() {
  return [](w16::Window& owner) {
    DialogClass dialog(&owner);
    dialog.runModal();
  };
}

// "&Kalibracja": the service calibration with the service code; otherwise the stages are chosen
// first, and the guided calibration runs them.
void calibrate(w16::Window& owner) {
  if (accessDecision().serviceCode) {
    ServiceCalibrationDialog service(&owner);
    service.runModal();
    return;
  }
  CalibrationSettingsDialog settings(&owner);
  if (settings.runModal() != w16::IDOK || calibrationChoice().stageBits == 0) return;
  GuidedCalibrationDialog calibration(&owner);
  calibration.runModal();
}

}  // namespace

void registerOperationCommands() {
  setDialogCommand(resources::menu_id::kInitialization, modal<InitializationDialog>());
  setDialogCommand(resources::menu_id::kDisplay, modal<DisplayDialog>());
  setDialogCommand(resources::menu_id::kSensor, modal<SensorDialog>());
  setDialogCommand(resources::menu_id::kText, modal<TextMemoDialog>());
  setDialogCommand(resources::menu_id::kLineMonitor, modal<LineMonitorDialog>());
  setDialogCommand(resources::menu_id::kCalibration, calibrate);
  setDialogCommand(resources::menu_id::kDelta, DeltaDialog::command);
  setDialogCommand(resources::menu_id::kRam0, MemoryReadoutDialog::command('R'));
  setDialogCommand(resources::menu_id::kRam1, MemoryReadoutDialog::command('S'));
  setDialogCommand(resources::menu_id::kEepromLow, MemoryReadoutDialog::command('E'));
  setDialogCommand(resources::menu_id::kEepromHigh, MemoryReadoutDialog::command('F'));
}

}  // namespace kvtx
