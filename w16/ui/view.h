#pragma once
// The view interface: what mirrors the model on a screen (the Qt view) or stands in for the user
// (the headless view). The model reports every change; the view turns input into the model's
// user actions (Control::click, Dialog::pressEnter, MessageBox::answer, Window::menuCommand, ...).
// The view also owns waiting: the message loop asks it to handle waiting input, and, when nothing
// is left to dispatch, to wait until input arrives or the clock reaches the next deadline.

#include <optional>

#include "w16/core/clock.h"
#include "w16/ui/window.h"

namespace w16 {

struct HelpTopic;

class View {
 public:
  virtual ~View() = default;

  // A window exists now (its controls follow as their own calls, after it) / is about to go.
  // A MessageBox arrives here too: show it and call answer() with the user's button.
  virtual void windowCreated(Window& window) = 0;
  virtual void windowDestroyed(Window& window) = 0;
  virtual void windowChanged(Window& window, Change change) = 0;
  // The keyboard focus moved (either may be null).
  virtual void focusChanged(Window* previous, Window* next) = 0;
  // The wait cursor is on while the count is above zero.
  virtual void waitCursorChanged(int count) = 0;

  // Handles input that is already waiting, without blocking. True when it handled something
  // (the loop then looks for work again before it waits).
  virtual bool processInput() = 0;
  // Blocks until input arrives or the clock reaches `deadline` (none: no timer is pending). On a
  // virtual clock the view advances it (the headless view jumps to the deadline or to its next
  // script action); on the real clock it sleeps in its event loop. Returning early is allowed.
  virtual void waitForEvents(std::optional<Milliseconds> deadline) = 0;
  // WinHelp (w16/ui/help.h): shows a page of a help book in the view's help browser, or closes
  // it. A view without one (headless) does nothing.
  virtual void showHelp(const HelpTopic& /*topic*/) {}
  virtual void closeHelp() {}

  // As waitForEvents, for a loop that also waits on something outside the model (another
  // process ending): it must return after at most `poll` ms so the loop can look again. The
  // default waits for events until the nearer of `deadline` and now + `poll`; the headless view
  // lets real time pass here even on the virtual clock, which follows it.
  virtual void waitForOutside(std::optional<Milliseconds> deadline, Milliseconds poll) {
    const Milliseconds limit = clock().now() + poll;
    waitForEvents(deadline && *deadline < limit ? *deadline : limit);
  }
};

}  // namespace w16
