#pragma once
// The message loop. One thread; notifications are dispatched one at a time: posted commands
// first, then messages other programs of the root sent to this one's top-level windows
// (w16/core/window_registry.h), then input from the view (or the headless script), then timers
// that are due. When
// nothing is due, the view waits until input arrives or the clock reaches the next timer (on the
// virtual clock that is a jump). Modal dialogs and message boxes run this same loop, so loops
// nest and timers of every window keep firing inside them.

#include <functional>

#include "w16/core/clock.h"

namespace w16 {

class Window;

// Dispatches everything that is waiting and due now, then returns (never waits).
void pumpMessages();

// Dispatches, and waits when idle, until `done` holds. `done` is tested after every
// notification. With `poll` > 0 the loop also wakes every `poll` ms to test `done` (for
// conditions outside the model, such as another process ending); otherwise only the model's own
// notifications can make it true.
void waitUntil(const std::function<bool()>& done, Milliseconds poll = 0);

// Waits `duration` ms of clock time, dispatching meanwhile (the interpreter's DELAY with pump).
void waitFor(Milliseconds duration);

// The program's main loop: dispatches until postQuitMessage, then returns its exit code.
int runMessageLoop();
void postQuitMessage(int exitCode);

// Runs `task` from the loop; it is dropped when `target` (if given) is destroyed before that.
void postTask(Window* target, std::function<void()> task);

// How many loops run inside each other now (0 outside any).
int loopDepth();

// The wait cursor: shown while the count is above zero.
void beginWaitCursor();
void endWaitCursor();
int waitCursorCount();
void setWaitCursorCount(int count);

}  // namespace w16
