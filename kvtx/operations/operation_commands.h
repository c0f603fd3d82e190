#pragma once
// Puts the transmitter dialogs of this folder into the main window's command table.

namespace kvtx {

void registerOperationCommands();

}  // namespace kvtx
