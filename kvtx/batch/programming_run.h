#pragma once
// The programming dialog (105) run by kvtx program: the dialog itself, on the program's link,
// over the configuration record as the document left it. The batch presses "Wyślij" once the
// dialog may write (RS485 at once, HART after the recognition) and "Zamknij" when the write
// sequence with its verification has ended, or when the time is up.

#include <string>
#include <vector>

#include "kvtx/batch/batch_view.h"
#include "w16/core/clock.h"

namespace kvtx {

struct ProgrammingResult {
  bool sent = false;               // "Wyślij" was pressed and the sequence ran to its end
  bool written = false;            // it ended with "Dane zostały zapisane": every block verified
  std::string status;              // the status line when it ended
  std::vector<AnsweredBox> boxes;  // message boxes the dialog showed, in order
};

ProgrammingResult runProgramming(w16::Milliseconds timeout);

}  // namespace kvtx
