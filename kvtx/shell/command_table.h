#pragma once
// The transmitter dialogs the main window opens, by command id. The shell knows the commands;
// the operations register the dialogs that run them (registerOperationCommands), so a command
// whose dialog is not there has no handler and shows disabled.

#include <functional>
#include <optional>

#include "kvtx/link/link_settings.h"
#include "w16/ui/window.h"

namespace kvtx {

using DialogCommand = std::function<void(w16::Window& owner)>;

void setDialogCommand(int id, DialogCommand command);
// The dialog of `id`, or null.
const DialogCommand* dialogCommand(int id);
void clearDialogCommands();

// The RS485 line settings as their dialog returns them on OK.
struct Rs485LineChoice {
  std::int16_t baudIndex;
  ParityChoice parity;
};
// The RS485 settings dialog the switch to RS485 runs; nothing when it was not confirmed.
using LineSettingsDialog = std::function<std::optional<Rs485LineChoice>(w16::Window& owner)>;
void setLineSettingsDialog(LineSettingsDialog dialog);
// The registered dialog, or null.
const LineSettingsDialog* lineSettingsDialog();

}  // namespace kvtx
