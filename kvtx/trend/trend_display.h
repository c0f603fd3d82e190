#pragma once
// "Wyświetlanie" with its trend: dialog 104 as the operations register it, and the trend window
// shown beside it (to its right, on the screen) while it runs, fed with every value the dialog
// reads. The recorder keeps the run's last hour across openings of the dialog.

namespace kvtx {

class TrendRecorder;

// Registers the command (after registerOperationCommands, whose plain dialog it replaces).
void registerTrendDisplay();

// The run's recorder.
TrendRecorder& trendRecorder();

}  // namespace kvtx
