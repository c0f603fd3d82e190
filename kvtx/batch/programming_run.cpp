/*
 * Runs the programming dialog modally while a step, called from the view's message loop, presses
 * send once and closes the dialog when the exchanges stop or time runs out. The step works on this
 * function's locals by reference, so they must live as long as the dialog runs. The verdict is
 * drawn afterwards from the boxes the view answered.
 */
#include "kvtx/batch/programming_run.h"

#include <algorithm>

#include "kvtx/operations/programming_dialog.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"

namespace kvtx {

namespace {

using namespace resources::programming_id;

constexpr std::string_view kWritten = "Dane zostały zapisane";

}  // namespace

ProgrammingResult runProgramming(w16::Milliseconds timeout) {
  ProgrammingResult result;
  BatchView& view = BatchView::install(w16::clock().now() + timeout);
  ProgrammingDialog dialog;
  bool pressed = false;
  auto step = [&]() -> bool {
    if (!dialog.isCreated() || dialog.hasEnded() || !BatchView::inFront(dialog)) return false;
    if (!view.pastDeadline()) {
      if (!pressed && dialog.readyToWrite() && !dialog.exchangesRunning()) {
        pressed = true;
        if (w16::Control* send = dialog.item(kSend)) send->click();
        return true;
      }
      // Past the deadline this block is skipped, so the dialog closes with sent still false.
      if (!pressed || dialog.exchangesRunning()) return false;
      result.sent = true;
    }
    result.status = dialog.itemText(kStatusLine);
    dialog.endDialog(w16::IDCANCEL);
    return true;
  };
  view.setStep(step);
  dialog.runModal();
  result.boxes = view.answeredBoxes();
  // The last box of a write that ran says how it went.
  result.written = result.sent && !result.boxes.empty() && result.boxes.back().text == kWritten;
  return result;
}

}  // namespace kvtx
