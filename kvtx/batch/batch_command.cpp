#include "kvtx/batch/batch_command.h"

#include <cstdio>

#include "kvtx/batch/batch_session.h"
#include "kvtx/batch/readout_report.h"
#include "kvtx/batch/readout_run.h"
#include "kvtx/link/serial_port.h"
#include "kvtx/shell/document_format.h"
#include "w16/core/atomic_file.h"

namespace kvtx {

namespace {

w16::Milliseconds timeoutOf(const BatchOptions& options) {
  return static_cast<w16::Milliseconds>(options.timeoutSeconds * 1000);
}

void reportBoxes(const std::vector<AnsweredBox>& boxes) {
  for (const AnsweredBox& box : boxes) reportBatchProblem("message: " + box.text);
}

int readCommand(const BatchOptions& options) {
  const ReadoutResult result = runReadout(timeoutOf(options));
  reportBoxes(result.boxes);
  if (options.json)
    std::fputs(readoutJson(result, transmitterConfig(), transmitterModel(), linkSettings()).c_str(),
               stdout);
  if (result.endedAtOnce) {
    reportBatchProblem("the read-out could not start: " + commDeviceName(linkSettings().portIndex) +
                       " did not open");
    return kBatchTransmitterFailure;
  }
  if (!result.complete) {
    reportBatchProblem("the read-out did not end in " +
                       std::to_string(static_cast<int>(options.timeoutSeconds)) +
                       " s; the dialog showed \"" + result.status + "\"" +
                       (result.error.empty() ? "" : " and \"" + result.error + "\""));
    return kBatchTransmitterFailure;
  }
  if (!options.json) std::fputs(readoutText(result).c_str(), stdout);
  if (!options.out.empty()) {
    const auto document = writeDocument(transmitterConfig(), characteristicTable());
    if (auto written = w16::replaceFileContents(options.out, document); !written) {
      reportBatchProblem("cannot write " + options.out + ": " + written.error());
      return kBatchTransmitterFailure;
    }
  }
  return kBatchSuccess;
}

}  // namespace

int runBatchCommand(const BatchOptions& options) {
  if (auto prepared = prepareBatchLink(options); !prepared) {
    reportBatchProblem(prepared.error());
    return kBatchUsageError;
  }
  if (options.command == BatchCommand::Read) return readCommand(options);
  reportBatchProblem("kvtx program is not built yet");
  return kBatchUsageError;
}

}  // namespace kvtx
