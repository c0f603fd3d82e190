#pragma once
// "Monitor linii" with its frame list: dialog 125 as the operations register it, and the frame
// list shown beside it while it runs, fed with every transfer the monitor logs.

namespace kvtx {

// Registers the command (after registerOperationCommands, whose plain dialog it replaces).
void registerLineMonitorFrames();

}  // namespace kvtx
