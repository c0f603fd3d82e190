#pragma once
// Internal to w16/ui: the model's bookkeeping that windows, dialogs and the loop share. Program
// code uses window.h, ui.h and message_loop.h instead.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "w16/core/clock.h"

namespace w16 {
class Window;
}

namespace w16::detail {

void registerWindow(Window& window);    // top-level windows join the list
void unregisterWindow(Window& window);  // also drops its timers, tasks, focus and modal entry

bool setTimer(Window& window, int id, Milliseconds interval);
// When the next timer that may fire now is due (timers whose handler runs are left out).
std::optional<Milliseconds> nextTimerDue();
std::optional<Microseconds> nextTimerDueMicroseconds();
bool killTimer(Window& window, int id);

// A modal window's run: enterModal pushes it on the modal stack and disables its owner (before
// the window is created, as Windows does before WM_INITDIALOG); leaveModal undoes both.
void enterModal(Window& window, Window* owner);
void leaveModal(Window& window, Window* owner);

void setFocusWindow(Window* window);

// One transcript line when the transcript is on.
void record(std::string_view line);
// A text as a quoted transcript word: "a \"b\"\n" with \\, \", \n, \r, \t and \xHH escapes.
std::string quoted(std::string_view text);

}  // namespace w16::detail
