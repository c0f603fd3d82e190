#pragma once
// kvtx read and kvtx program: the dialogs' own sequences run without a window. Exit status 0
// when the command did all it was asked, 1 when the transmitter did not (no answer in time, a
// block that did not verify), 2 for a command line or a setting that stopped it before.

#include "kvtx/batch/batch_options.h"

namespace kvtx {

inline constexpr int kBatchSuccess = 0;
inline constexpr int kBatchTransmitterFailure = 1;
inline constexpr int kBatchUsageError = 2;

int runBatchCommand(const BatchOptions& options);

}  // namespace kvtx
