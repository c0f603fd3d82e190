#pragma once
// The model as a whole: the view it reports to, the top-level windows, the active window, the
// focus and the program's main window.

#include <memory>
#include <string_view>
#include <vector>

#include "w16/ui/view.h"
#include "w16/ui/window.h"

namespace w16::ui {

// The installed view. Until one is installed, a headless view configured from the environment
// (W16_UI_SCRIPT) is created on first use.
View& view();
// Installs `view` (null: back to the default) for the rest of the run. Windows that exist are
// not replayed to it, so install it before the first window is created.
void installView(std::unique_ptr<View> view);
// True when W16_UI is "headless": a program then installs no on-screen view.
bool headlessRequested();

// Top-level windows in creation order.
const std::vector<Window*>& topLevelWindows();
// The window the user works in: the innermost modal window (message box or modal dialog) when
// one runs, else the last created top-level window that is shown and enabled, else null.
Window* activeWindow();
// The modal windows that run, outermost first.
const std::vector<Window*>& modalStack();
// A top-level window by name (Window::name()), the last created first; null when none.
Window* findTopLevel(std::string_view name);

Window* focusWindow();

// The program's main window (the frame), the default owner of message boxes and dialogs.
Window* mainWindow();
void setMainWindow(Window* window);

}  // namespace w16::ui
