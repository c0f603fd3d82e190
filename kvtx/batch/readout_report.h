#pragma once
// What kvtx read prints: the dialog's lines as text, or JSON with a stable schema (the format
// "kvtx-readout", version 1; docs/batch.md describes every member).

#include <string>

#include "kvtx/batch/readout_run.h"
#include "kvtx/link/link_settings.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"

namespace kvtx {

inline constexpr int kReadoutFormatVersion = 1;

std::string readoutText(const ReadoutResult& result);

std::string readoutJson(const ReadoutResult& result, const TransmitterConfig& config,
                        const TransmitterModel& model, const LinkSettings& link);

}  // namespace kvtx
