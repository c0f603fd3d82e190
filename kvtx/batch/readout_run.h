#pragma once
// The initialization read-out (dialog 113) run by a batch command: the dialog itself, on the
// program's link, with no one at the screen; its lines are taken when its sequence has ended
// ("Koniec") or when the time is up.

#include <string>
#include <string_view>
#include <vector>

#include "kvtx/batch/batch_view.h"
#include "w16/core/clock.h"

namespace kvtx {

// One line of the dialog: the control and the name it has in the JSON form.
struct ReadoutLine {
  int control;
  std::string_view name;
  std::string text;
};

struct ReadoutResult {
  bool complete = false;  // the sequence ended with "Koniec"
  // The dialog ended by itself before its sequence ran (the port did not open, or another
  // dialog held it): no line was read.
  bool endedAtOnce = false;
  std::vector<ReadoutLine> lines;
  std::string status;  // the status and error lines when it ended
  std::string error;
  std::vector<AnsweredBox> boxes;  // message boxes the dialog showed, in order
};

// Runs dialog 113 until its end or `timeout` ms of the clock.
ReadoutResult runReadout(w16::Milliseconds timeout);

}  // namespace kvtx
