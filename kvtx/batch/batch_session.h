#pragma once
// What every batch command sets up before it runs a dialog: the program's resources, and the
// program's link with the settings of KVTX.INI (as the Inicjalizacja command reads them) under
// the command line's own. A port that may not be opened for lack of permission is explained on
// standard error, in the words the dialogs use.

#include "kvtx/batch/batch_options.h"
#include "w16/core/result.h"

namespace kvtx {

w16::Status prepareBatchLink(const BatchOptions& options);

// "kvtx: <text>" on standard error, every line of the text.
void reportBatchProblem(std::string_view text);

}  // namespace kvtx
