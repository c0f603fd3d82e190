/*
 * Carries out one parsed batch command and turns its outcome into an exit status. runBatchCommand
 * first puts the options into the shared link settings through prepareBatchLink, then hands over
 * to the read or the program sequence. Both sequences work on the program-wide transmitter
 * configuration and characteristic table instead of passing them along, so the order of their
 * steps matters. Results go to standard output and problems to standard error through
 * reportBatchProblem, which keeps messages out of the JSON.
 */
#include "kvtx/batch/batch_command.h"

#include <cstdio>

#include "kvtx/batch/batch_session.h"
#include "kvtx/batch/programming_run.h"
#include "kvtx/batch/readout_report.h"
#include "kvtx/batch/readout_run.h"
#include "kvtx/link/frame_capture.h"
#include "kvtx/link/link_state.h"
#include "kvtx/link/serial_port.h"
#include "kvtx/shell/document_format.h"
#include "kvtx/shell/frame_export.h"
#include "w16/core/atomic_file.h"

namespace kvtx {

namespace {

// Seconds become milliseconds, so the default 60 gives 60000. programCommand passes the full value
// to the read-out and again to the programming.
w16::Milliseconds timeoutOf(const BatchOptions& options) {
  return static_cast<w16::Milliseconds>(options.timeoutSeconds * 1000);
}

// Only the first line of a box carries "message: ", because reportBatchProblem splits at line
// breaks: a box of two lines, a and b, comes out as "kvtx: message: a" and "kvtx: b".
void reportBoxes(const std::vector<AnsweredBox>& boxes) {
  for (const AnsweredBox& box : boxes) reportBatchProblem("message: " + box.text);
}

// The frames of the run, when --pcap asks for them; false when the file cannot be written.
bool writeRunCapture(const BatchOptions& options) {
  if (options.pcap.empty()) return true;
  if (auto written = writeCapture(options.pcap, capturedFrames(linkState().lineLog)); !written) {
    reportBatchProblem("cannot write " + options.pcap + ": " + written.error());
    return false;
  }
  return true;
}

int readCommand(const BatchOptions& options) {
  const ReadoutResult result = runReadout(timeoutOf(options));
  reportBoxes(result.boxes);
  // Written before the outcome is looked at, so a read-out that failed still leaves its frames to
  // study. A failed write is only remembered here: a complete configuration is still printed and
  // saved, and the status becomes 1 at the end.
  const bool captured = writeRunCapture(options);
  // JSON goes out for an incomplete read-out as well, so a consumer must check the exit status and
  // not take output for success.
  if (options.json)
    std::fputs(readoutJson(result, transmitterConfig(), transmitterModel(), linkSettings()).c_str(),
               stdout);
  if (result.endedAtOnce) {
    reportBatchProblem("the read-out could not start: " + commDeviceName(linkSettings().portIndex) +
                       " did not open");
    return kBatchTransmitterFailure;
  }
  if (!result.complete) {
    // The cast gives "60"; std::to_string on the double itself would print "60.000000".
    reportBatchProblem("the read-out did not end in " +
                       std::to_string(static_cast<int>(options.timeoutSeconds)) +
                       " s; the dialog showed \"" + result.status + "\"" +
                       (result.error.empty() ? "" : " and \"" + result.error + "\""));
    return kBatchTransmitterFailure;
  }
  if (!options.json) std::fputs(readoutText(result).c_str(), stdout);
  // Reached only after a complete read-out, so a partial one does not replace an existing
  // document.
  if (!options.out.empty()) {
    const auto document = writeDocument(transmitterConfig(), characteristicTable());
    if (auto written = w16::replaceFileContents(options.out, document); !written) {
      reportBatchProblem("cannot write " + options.out + ": " + written.error());
      return kBatchTransmitterFailure;
    }
  }
  return captured ? kBatchSuccess : kBatchTransmitterFailure;
}

// What a user does: the read-out at start (which fills what the document does not carry: the
// model, the output kind, the sensor count), the document opened, then "Programowanie" and
// "Wyślij".
int programCommand(const BatchOptions& options) {
  const auto bytes = w16::readWholeFile(options.document);
  auto asBytes = [](const std::string& text) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  };
  // Trial copies: the document is parsed into these first, so a malformed one ends with status 2
  // before the read-out starts and leaves the live configuration untouched.
  TransmitterConfig checkedConfig = transmitterConfig();
  CharacteristicTable checkedTable = characteristicTable();
  if (!bytes) {
    reportBatchProblem("cannot read " + options.document + ": " + bytes.error());
    return kBatchUsageError;
  }
  if (auto read = readDocument(asBytes(*bytes), checkedConfig, checkedTable); !read) {
    reportBatchProblem(options.document + ": " + read.error());
    return kBatchUsageError;
  }
  const ReadoutResult readout = runReadout(timeoutOf(options));
  reportBoxes(readout.boxes);
  if (!readout.complete) {
    reportBatchProblem(readout.endedAtOnce
                           ? "the read-out before programming could not start: " +
                                 commDeviceName(linkSettings().portIndex) + " did not open"
                           : "the read-out before programming did not end; the dialog showed \"" +
                                 readout.status + "\"");
    return kBatchTransmitterFailure;
  }
  (void)readDocument(asBytes(*bytes), transmitterConfig(), characteristicTable());
  // The document is read a second time just before this because the read-out fills the same live
  // configuration and would replace values loaded ahead of it.
  const ProgrammingResult programming = runProgramming(timeoutOf(options));
  if (!writeRunCapture(options)) return kBatchTransmitterFailure;
  if (programming.written) {
    std::puts(programming.boxes.back().text.c_str());
    return kBatchSuccess;
  }
  reportBoxes(programming.boxes);
  // Three failures are told apart: nothing was sent, it was sent but no box came before the time
  // ran out, or boxes came and, already printed above, explain the failure themselves.
  if (!programming.sent)
    reportBatchProblem("the programming did not start; the dialog showed \"" + programming.status +
                       "\"");
  else if (programming.boxes.empty())
    reportBatchProblem("the programming did not end in " +
                       std::to_string(static_cast<int>(options.timeoutSeconds)) +
                       " s; the dialog showed \"" + programming.status + "\"");
  return kBatchTransmitterFailure;
}

}  // namespace

int runBatchCommand(const BatchOptions& options) {
  if (auto prepared = prepareBatchLink(options); !prepared) {
    reportBatchProblem(prepared.error());
    return kBatchUsageError;
  }
  if (options.command == BatchCommand::Read) return readCommand(options);
  return programCommand(options);
}

}  // namespace kvtx
