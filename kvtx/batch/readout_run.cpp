#include "kvtx/batch/readout_run.h"

#include "kvtx/operations/initialization_dialog.h"
#include "kvtx/operations/readout_texts.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"

namespace kvtx {

namespace {

using namespace resources::initialization_id;

// The lines in the order the dialog shows them.
std::vector<ReadoutLine> emptyLines() {
  return {{kModel, "model", {}},           {kSerial, "serialNumber", {}},
          {kSensor, "sensor", {}},         {kOutput, "output", {}},
          {kBreak, "breakSignalling", {}}, {kRangeMin, "rangeMin", {}},
          {kRangeMax, "rangeMax", {}},     {kThreshold, "threshold", {}},
          {kHysteresis, "hysteresis", {}}, {kFilter, "filter", {}}};
}

}  // namespace

ReadoutResult runReadout(w16::Milliseconds timeout) {
  ReadoutResult result;
  result.lines = emptyLines();
  result.endedAtOnce = true;
  BatchView& view = BatchView::install(w16::clock().now() + timeout);
  InitializationDialog dialog;
  // The user waits for the end of the sequence (or runs out of time), reads the lines and
  // presses "Zamknij".
  auto step = [&]() -> bool {
    if (!dialog.isCreated() || dialog.hasEnded() || !BatchView::inFront(dialog)) return false;
    if (dialog.exchangesRunning() && !view.pastDeadline()) return false;
    result.endedAtOnce = false;
    for (ReadoutLine& line : result.lines) line.text = dialog.itemText(line.control);
    result.status = dialog.itemText(kStatusLine);
    result.error = dialog.itemText(kErrorLine);
    result.complete = result.status == readout::kEnd;
    dialog.endDialog(w16::IDOK);
    return true;
  };
  view.setStep(step);
  dialog.runModal();
  result.boxes = view.answeredBoxes();
  return result;
}

}  // namespace kvtx
