#pragma once
// Top-level windows across the processes of one root: a window registers its title and a
// procedure; any process of the root finds it by title and sends or posts it messages (over
// the UNIX socket of the owning process in the root's runtime folder), and broadcasts reach
// every top-level window of the root. This is how SCRX16 closes SETUP's "Setup" window.
//
// Messages are delivered only where the owning process dispatches them: in its message loop
// (which calls windows::dispatchIncoming) and while it waits for the reply of its own
// SendMessage, as a Windows 3.1 program receives messages only when it yields.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/clock.h"

namespace w16 {

inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_WININICHANGE = 0x001A;
inline constexpr unsigned WM_COMMAND = 0x0111;

// A top-level window of some process of the root.
struct WindowRef {
  int pid = 0;
  unsigned id = 0;
  explicit operator bool() const { return pid != 0; }
  bool operator==(const WindowRef&) const = default;
};

// Every top-level window of the root (SendMessage and PostMessage).
inline constexpr WindowRef HWND_BROADCAST{-1, 0xFFFFFFFFu};

// A message as the window procedure receives it; `text` carries what a Windows program would
// point to with lParam (the section name of WM_WININICHANGE).
struct WindowMessage {
  unsigned message = 0;
  std::uint32_t wParam = 0;
  std::int32_t lParam = 0;
  std::string text;
};

using WindowProcedure = std::function<std::int32_t(const WindowMessage& message)>;

// The registration of one top-level window for as long as the object lives. Registering also
// announces the program on the root (registerThisProgram).
class TopLevelWindow {
 public:
  TopLevelWindow(std::string title, WindowProcedure procedure);
  ~TopLevelWindow();
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;

  void setTitle(std::string title);
  const std::string& title() const { return title_; }
  WindowRef ref() const;

 private:
  unsigned id_;
  std::string title_;
};

// The first top-level window of the root whose title is exactly `title` (this process's own
// windows first); the class name is not used and may be null. A null ref when there is none.
WindowRef FindWindow(const char* className, std::string_view title);

// Delivers the message and returns the procedure's result (0 when the window is gone or its
// process cannot be reached). To HWND_BROADCAST: every window of the root, result 0.
std::int32_t SendMessage(WindowRef window, unsigned message, std::uint32_t wParam,
                         std::int32_t lParam, std::string_view text = {});

// Queues the message for the window's process and returns at once; false when it could not
// be handed over.
bool PostMessage(WindowRef window, unsigned message, std::uint32_t wParam, std::int32_t lParam,
                 std::string_view text = {});

namespace windows {

// Delivers every message waiting for this process's windows (non-blocking); true when it
// delivered any. Cheap when the process has no top-level windows.
bool dispatchIncoming();

// True when this process has top-level windows registered and another program runs on the
// root: messages may come from outside, so an idle message loop should wait for them (in real
// time) rather than end or jump ahead.
bool awaitingOthers();

// Descriptors a message loop may poll to learn that messages or registry changes are waiting.
std::vector<int> activityDescriptors();

// Blocks until a message arrives for this process, the set of windows or programs of the root
// changes, or `timeout` milliseconds of real time pass. Returns true on activity.
bool waitForActivity(Milliseconds timeout);

// Called again and again (every few milliseconds) while this program waits for another's reply
// (a sent message, a DDE execute), so that a view on a screen keeps its windows painted and
// answering the window manager meanwhile, as a Windows program waiting in DDEML does. Not
// called from within itself. An empty function removes it.
void setReplyWaitHook(std::function<void()> hook);

}  // namespace windows

}  // namespace w16
