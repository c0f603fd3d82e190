#include "kvtx/operations/operation_commands.h"

#include "kvtx/operations/display_dialog.h"
#include "kvtx/operations/initialization_dialog.h"
#include "kvtx/operations/memory_readout_dialog.h"
#include "kvtx/operations/sensor_dialog.h"
#include "kvtx/operations/text_memo_dialog.h"
#include "kvtx/shell/command_table.h"
#include "resources/kvtx/kvtx_menu.h"

namespace kvtx {
namespace {

template <class DialogClass>
DialogCommand modal() {
  return [](w16::Window& owner) {
    DialogClass dialog(&owner);
    dialog.runModal();
  };
}

}  // namespace

void registerOperationCommands() {
  setDialogCommand(resources::menu_id::kInitialization, modal<InitializationDialog>());
  setDialogCommand(resources::menu_id::kDisplay, modal<DisplayDialog>());
  setDialogCommand(resources::menu_id::kSensor, modal<SensorDialog>());
  setDialogCommand(resources::menu_id::kText, modal<TextMemoDialog>());
  setDialogCommand(resources::menu_id::kRam0, MemoryReadoutDialog::command('R'));
  setDialogCommand(resources::menu_id::kRam1, MemoryReadoutDialog::command('S'));
  setDialogCommand(resources::menu_id::kEepromLow, MemoryReadoutDialog::command('E'));
  setDialogCommand(resources::menu_id::kEepromHigh, MemoryReadoutDialog::command('F'));
}

}  // namespace kvtx
