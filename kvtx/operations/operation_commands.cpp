/*
 * Ties the menu commands to the operation dialogs. registerOperationCommands only fills the
 * command table; a dialog is built, with the window passed in as its owner, when its command runs,
 * and it lives until its modal run returns. Simple dialogs share one template, the register
 * dialogs add a check of the link mode, and calibration and the line settings have functions of
 * their own because they act on the result of a dialog.
 */
#include "kvtx/operations/operation_commands.h"

#include "kvtx/operations/calibration_settings_dialog.h"
#include "kvtx/operations/delta_dialog.h"
#include "kvtx/operations/display_dialog.h"
#include "kvtx/operations/factory_restore_dialog.h"
#include "kvtx/operations/guided_calibration_dialog.h"
#include "kvtx/operations/hart_console_dialog.h"
#include "kvtx/operations/initialization_dialog.h"
#include "kvtx/operations/line_monitor_dialog.h"
#include "kvtx/operations/memory_readout_dialog.h"
#include "kvtx/operations/output_current_dialog.h"
#include "kvtx/operations/programming_dialog.h"
#include "kvtx/operations/register_read_dialog.h"
#include "kvtx/operations/register_write_dialog.h"
#include "kvtx/operations/rs485_settings_dialog.h"
#include "kvtx/operations/sensor_dialog.h"
#include "kvtx/operations/service_calibration_dialog.h"
#include "kvtx/operations/text_memo_dialog.h"
#include "kvtx/shell/access_decision.h"
#include "kvtx/shell/calibration_choice.h"
#include "kvtx/shell/command_table.h"
#include "resources/kvtx/kvtx_menu.h"
#include "w16/ui/constants.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

constexpr std::string_view kRs485Only = "Opcja dostępna dla RS485";

// Makes a command that builds a fresh dialog at each call, so no member of it survives from one
// opening to the next. The class must be constructible from the owner alone.
template <class DialogClass>
DialogCommand modal() {
  return [](w16::Window& owner) {
    DialogClass dialog(&owner);
    dialog.runModal();
  };
}

// The register dialogs open in RS485 mode only.
template <class DialogClass>
DialogCommand rs485Only() {
  return [](w16::Window& owner) {
    // The mode is tested when the command runs, not when it is registered, so a later change of
    // mode counts without registering again.
    if (programLink().mode() != LinkMode::Rs485) {
      w16::frameworkMessageBox(kRs485Only, w16::MB_OK);
      return;
    }
    DialogClass dialog(&owner);
    dialog.runModal();
  };
}

std::optional<Rs485LineChoice> lineSettings(w16::Window& owner) {
  Rs485SettingsDialog dialog(&owner);
  // Any end other than OK gives no choice, so the caller can tell a cancelled dialog from a
  // confirmed one.
  if (dialog.runModal() != w16::IDOK) return std::nullopt;
  return dialog.choice();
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
  // The stages pass from one dialog to the other through the shared calibrationChoice(). The
  // guided calibration does not open when the settings were cancelled, or were confirmed with no
  // stage chosen.
  if (settings.runModal() != w16::IDOK || calibrationChoice().stageBits == 0) return;
  GuidedCalibrationDialog calibration(&owner);
  calibration.runModal();
}

}  // namespace

void registerOperationCommands() {
  setDialogCommand(resources::menu_id::kInitialization, modal<InitializationDialog>());
  setDialogCommand(resources::menu_id::kDisplay, modal<DisplayDialog>());
  setDialogCommand(resources::menu_id::kProgramming, modal<ProgrammingDialog>());
  setDialogCommand(resources::menu_id::kRegistersRead, rs485Only<RegisterReadDialog>());
  setDialogCommand(resources::menu_id::kRegistersWrite, rs485Only<RegisterWriteDialog>());
  // Has its own registration because this function returns the chosen settings, which a
  // DialogCommand cannot do.
  setLineSettingsDialog(lineSettings);
  setDialogCommand(resources::menu_id::kSensor, modal<SensorDialog>());
  setDialogCommand(resources::menu_id::kText, modal<TextMemoDialog>());
  setDialogCommand(resources::menu_id::kLineMonitor, modal<LineMonitorDialog>());
  setDialogCommand(resources::menu_id::kHartCommand, modal<HartConsoleDialog>());
  setDialogCommand(resources::menu_id::kCalibration, calibrate);
  setDialogCommand(resources::menu_id::kOutputCurrent, modal<OutputCurrentDialog>());
  setDialogCommand(resources::menu_id::kDelta, DeltaDialog::command);
  setDialogCommand(resources::menu_id::kFactorySettings, modal<FactoryRestoreDialog>());
  // Here command is called at once and returns the function to register, one for each letter;
  // DeltaDialog::command above is itself the function.
  setDialogCommand(resources::menu_id::kRam0, MemoryReadoutDialog::command('R'));
  setDialogCommand(resources::menu_id::kRam1, MemoryReadoutDialog::command('S'));
  setDialogCommand(resources::menu_id::kEepromLow, MemoryReadoutDialog::command('E'));
  setDialogCommand(resources::menu_id::kEepromHigh, MemoryReadoutDialog::command('F'));
}

}  // namespace kvtx
