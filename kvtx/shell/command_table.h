#pragma once
// The transmitter dialogs the main window opens, by command id. The shell knows the commands;
// the operations register the dialogs that run them (registerOperationCommands), so a command
// whose dialog is not there has no handler and shows disabled.

#include <functional>

#include "w16/ui/window.h"

namespace kvtx {

using DialogCommand = std::function<void(w16::Window& owner)>;

void setDialogCommand(int id, DialogCommand command);
// The dialog of `id`, or null.
const DialogCommand* dialogCommand(int id);
void clearDialogCommands();

}  // namespace kvtx
