#pragma once
// The windows that show a script's objects outside dialogs: the backdrop in the main window
// (main_window.h) and the one cue card that may be shown over it.

#include <memory>

#include "scrx16/actions/cue_card_window.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {

struct ShownCueCard : RunState {
  std::unique_ptr<CueCardWindow> window;
};

// The cue card shown, or null.
inline CueCardWindow* ShownCueCardWindow(Interpreter& run) {
  return run.state<ShownCueCard>().window.get();
}

// Destroys the shown cue card, if any, dispatches the messages waiting and forgets it.
void CloseCueCard(Interpreter& run);

}  // namespace scrx16
