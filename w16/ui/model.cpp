// The model's shared state: the view, the window lists, the focus, timers, posted tasks and the
// message loop that dispatches them.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "w16/core/transcript.h"
#include "w16/core/window_registry.h"
#include "w16/ui/control.h"
#include "w16/ui/headless_view.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/model_internal.h"
#include "w16/ui/ui.h"

namespace w16 {

// Reaches the parts of Window that only the model changes.
class ModelAccess {
 public:
  // A count rather than a flag, because modal windows can nest over one owner: two of them take it
  // to 2, and it is back at 0 only after both have left.
  static void disable(Window& window, int delta) {
    window.modalDisableCount_ = std::max(0, window.modalDisableCount_ + delta);
    window.changed(Change::Enabled);
  }
};

namespace {

// Due times are kept in microseconds: a timer set 0.9 ms into a millisecond is due a whole
// interval later, never up to a millisecond early.
struct Timer {
  Window* window;
  int id;
  Milliseconds interval;
  Microseconds due;
  std::uint64_t order;  // ties at the same due time go in the order the timers were set
};

// A timer whose onTimer call has not returned yet. It is named by window and id, not by a pointer
// into the timer list, because the handler may set or kill timers and so move the entries.
struct Running {
  Window* window;
  int id;
};

struct Task {
  // Null for a task tied to no window; otherwise unregisterWindow drops the task together with the
  // window.
  Window* target;
  std::function<void()> run;
};

struct Model {
  std::unique_ptr<View> view;
  // Not owned, in order of creation; searches run from the back, so the newest window is found
  // first.
  std::vector<Window*> topLevels;
  // Not owned; the last entry is the innermost modal window.
  std::vector<Window*> modal;
  Window* focus = nullptr;
  Window* main = nullptr;
  std::vector<Timer> timers;
  std::vector<Running> running;
  std::uint64_t nextOrder = 0;
  std::deque<Task> tasks;
  int depth = 0;
  int waitCursor = 0;
  std::optional<int> quitCode;
};

// Never destroyed: windows that outlive main (globals) may still unregister themselves.
Model& model() {
  static Model* instance = new Model;
  return *instance;
}

bool isRunning(const Window* window, int id) {
  for (const Running& entry : model().running)
    if (entry.window == window && entry.id == id) return true;
  return false;
}

// The due timer that fires next: earliest due time, then earliest set.
Timer* nextTimer(bool dueOnly) {
  // Points into the timer list, so the result holds only until a timer is set or killed.
  Timer* best = nullptr;
  const Microseconds now = clock().nowMicroseconds();
  for (Timer& timer : model().timers) {
    // A handler may run a nested loop, for example by showing a message box. Its own timer is
    // passed over until it returns, so the handler is not entered twice, while other timers go on
    // firing.
    if (isRunning(timer.window, timer.id)) continue;
    if (dueOnly && timer.due > now) continue;
    if (best == nullptr || timer.due < best->due ||
        (timer.due == best->due && timer.order < best->order))
      best = &timer;
  }
  return best;
}

bool fireDueTimer() {
  Timer* timer = nextTimer(true);
  if (timer == nullptr) return false;
  // Copied out because the handler may change the timer list, after which `timer` must not be
  // used.
  Window* window = timer->window;
  const int id = timer->id;
  const Microseconds now = clock().nowMicroseconds();
  // Counting from the old due time keeps the rhythm when a timer fires late: with 100 ms due at
  // 100000 and now 130000, the next is 200000. If that has passed too, the missed ticks are
  // dropped: at 350000 the next is 450000. This is done before onTimer so that the handler can
  // still kill or restart the timer.
  timer->due += timer->interval * 1000;
  if (timer->due <= now) timer->due = now + timer->interval * 1000;
  auto& running = model().running;
  running.push_back({window, id});
  window->onTimer(id);
  // The window may have been destroyed by its handler, so it is only compared by address here, not
  // used.
  for (auto entry = running.begin(); entry != running.end(); ++entry) {
    if (entry->window == window && entry->id == id) {
      running.erase(entry);
      break;
    }
  }
  return true;
}

// Dispatches at most one notification and returns false when nothing is due. A later source gets
// its turn only when the earlier ones have nothing, so tasks that keep posting tasks hold back
// input and timers.
bool dispatchOne() {
  Model& state = model();
  if (!state.tasks.empty()) {
    // Taken off the queue before it runs: the task may post others or run a nested loop, which
    // would otherwise find this same task at the front and run it again.
    Task task = std::move(state.tasks.front());
    state.tasks.pop_front();
    task.run();
    return true;
  }
  // Messages other programs of the root sent to this one's top-level windows.
  if (windows::dispatchIncoming()) return true;
  if (ui::view().processInput()) return true;
  return fireDueTimer();
}

// An empty value means no limit, so the other one decides; two empty values give a wait without a
// time limit.
std::optional<Milliseconds> earliest(std::optional<Milliseconds> a, std::optional<Milliseconds> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

void runLoop(const std::function<bool()>& done, Milliseconds poll,
             std::optional<Milliseconds> deadline) {
  Model& state = model();
  ++state.depth;
  // Tested before the first dispatch too, so a condition that already holds returns without
  // dispatching anything.
  while (!done()) {
    if (dispatchOne()) continue;
    std::optional<Milliseconds> wake = deadline;
    if (const auto due = detail::nextTimerDue()) wake = earliest(wake, *due);
    if (poll > 0)
      ui::view().waitForOutside(wake, poll);
    else
      ui::view().waitForEvents(wake);
  }
  --state.depth;
}

}  // namespace

namespace ui {

View& view() {
  Model& state = model();
  // The first use without an installed view creates the headless one, which reads its script then.
  // A program with another view must install it before anything calls view().
  if (!state.view) state.view = HeadlessView::fromEnvironment();
  return *state.view;
}

// Destroys the view it replaces, so references obtained from view() earlier are no longer valid.
void installView(std::unique_ptr<View> view) { model().view = std::move(view); }

bool headlessRequested() {
  const char* choice = std::getenv("W16_UI");
  return choice != nullptr && std::strcmp(choice, "headless") == 0;
}

const std::vector<Window*>& topLevelWindows() { return model().topLevels; }

const std::vector<Window*>& modalStack() { return model().modal; }

Window* activeWindow() {
  Model& state = model();
  // A modal window wins over all others, whether it is visible or not. Without one it is the
  // newest top-level window that is visible and enabled.
  if (!state.modal.empty()) return state.modal.back();
  for (auto window = state.topLevels.rbegin(); window != state.topLevels.rend(); ++window)
    if ((*window)->isVisible() && (*window)->isEnabled()) return *window;
  return nullptr;
}

Window* findTopLevel(std::string_view name) {
  // Names need not be unique: of two open windows with the same name, the newer one is found.
  const auto& windows = model().topLevels;
  for (auto window = windows.rbegin(); window != windows.rend(); ++window)
    if ((*window)->name() == name) return *window;
  return nullptr;
}

Window* focusWindow() { return model().focus; }

Window* mainWindow() { return model().main; }

void setMainWindow(Window* window) { model().main = window; }

}  // namespace ui

void pumpMessages() {
  ++model().depth;
  // Work posted by the work being dispatched also runs before this returns.
  while (dispatchOne()) {
  }
  --model().depth;
}

void waitUntil(const std::function<bool()>& done, Milliseconds poll) {
  runLoop(done, poll, std::nullopt);
}

void waitFor(Milliseconds duration) {
  const Milliseconds deadline = clock().now() + duration;
  // The deadline goes in twice: the condition ends the loop, and the third argument makes an idle
  // wait wake in time when no timer is due earlier. A duration of 0 returns without dispatching.
  runLoop([deadline] { return clock().now() >= deadline; }, 0, deadline);
}

int runMessageLoop() {
  Model& state = model();
  // Clears a code left over from before. A quit still waiting in the task queue is not lost; its
  // task sets the code once the loop runs.
  state.quitCode.reset();
  waitUntil([&state] { return state.quitCode.has_value(); });
  const int code = *state.quitCode;
  state.quitCode.reset();
  return code;
}

void postQuitMessage(int exitCode) {
  // Goes through the queue so that tasks posted earlier run first. A modal loop that happens to
  // run this task does not end by it: the code waits until control is back in runMessageLoop.
  postTask(nullptr, [exitCode] { model().quitCode = exitCode; });
}

void postTask(Window* target, std::function<void()> task) {
  model().tasks.push_back({target, std::move(task)});
}

int loopDepth() { return model().depth; }

void beginWaitCursor() { setWaitCursorCount(model().waitCursor + 1); }

// Stops at 0, so a surplus end does not swallow the next begin.
void endWaitCursor() { setWaitCursorCount(std::max(0, model().waitCursor - 1)); }

int waitCursorCount() { return model().waitCursor; }

void setWaitCursorCount(int count) {
  Model& state = model();
  const bool wasOn = state.waitCursor > 0;
  state.waitCursor = count;
  const bool isOn = count > 0;
  // The transcript gets a line only when the cursor changes: 0 to 1 writes "cursor wait", 1 to 2
  // writes nothing. The view is told the count each time.
  if (wasOn != isOn) detail::record(isOn ? "cursor wait" : "cursor normal");
  ui::view().waitCursorChanged(count);
}

namespace detail {

void registerWindow(Window& window) {
  // Child windows are not listed, but they can still hold the focus, timers and tasks.
  if (window.parent() == nullptr) model().topLevels.push_back(&window);
}

// Removes the model's pointers to a window that is going away, so that no later dispatch reaches
// it. The focus is cleared without onKillFocus or a call to the view. An entry in `running` stays
// until fireDueTimer takes it out.
void unregisterWindow(Window& window) {
  Model& state = model();
  auto drop = [&window](std::vector<Window*>& list) {
    list.erase(std::remove(list.begin(), list.end(), &window), list.end());
  };
  drop(state.topLevels);
  drop(state.modal);
  if (state.focus == &window) state.focus = nullptr;
  if (state.main == &window) state.main = nullptr;
  std::erase_if(state.timers, [&window](const Timer& timer) { return timer.window == &window; });
  std::erase_if(state.tasks, [&window](const Task& task) { return task.target == &window; });
}

bool setTimer(Window& window, int id, Milliseconds interval) {
  Model& state = model();
  // An interval of 0 would leave the timer due again at the same instant, and pumpMessages would
  // not come to an end.
  if (interval < 1) interval = 1;
  const Microseconds due = clock().nowMicroseconds() + interval * 1000;
  record("timer set " + window.path() + " " + std::to_string(id) + " " + std::to_string(interval) +
         "ms");
  // A window has at most one timer per id. Setting it again restarts the interval and puts it
  // behind timers already set for the same due time.
  for (Timer& timer : state.timers) {
    if (timer.window == &window && timer.id == id) {
      timer.interval = interval;
      timer.due = due;
      timer.order = state.nextOrder++;
      return true;
    }
  }
  state.timers.push_back({&window, id, interval, due, state.nextOrder++});
  return true;
}

// A due time of 1900 microseconds gives 2 ms, and so does 2000. Rounded down, the loop would wake
// at 1 ms and find nothing due.
std::optional<Milliseconds> nextTimerDue() {
  const auto due = nextTimerDueMicroseconds();
  // The first whole millisecond at or after the due time.
  return due ? std::optional<Milliseconds>((*due + 999) / 1000) : std::nullopt;
}

std::optional<Microseconds> nextTimerDueMicroseconds() {
  // Includes timers not yet due but skips running ones, so a wait inside a handler is not cut
  // short by the handler's own timer.
  const Timer* timer = nextTimer(false);
  return timer != nullptr ? std::optional<Microseconds>(timer->due) : std::nullopt;
}

bool killTimer(Window& window, int id) {
  auto& timers = model().timers;
  const auto found = std::find_if(timers.begin(), timers.end(), [&](const Timer& timer) {
    return timer.window == &window && timer.id == id;
  });
  if (found == timers.end()) return false;
  // Also works from inside the timer's own handler: the next due time was already entered, and it
  // goes with the entry.
  timers.erase(found);
  record("timer kill " + window.path() + " " + std::to_string(id));
  return true;
}

void enterModal(Window& window, Window* owner) {
  model().modal.push_back(&window);
  if (owner != nullptr) ModelAccess::disable(*owner, 1);
}

void leaveModal(Window& window, Window* owner) {
  Model& state = model();
  // The owner may have gone while the modal window ran.
  const auto& windows = state.topLevels;
  // `owner` may be dangling, so it is looked up by address and used only if it is still listed.
  if (owner != nullptr && std::find(windows.begin(), windows.end(), owner) != windows.end())
    ModelAccess::disable(*owner, -1);
  auto& modal = state.modal;
  // Removed by value rather than from the back: modal windows may end out of order, and
  // unregisterWindow may have removed this one already.
  modal.erase(std::remove(modal.begin(), modal.end(), &window), modal.end());
}

void setFocusWindow(Window* window) {
  Model& state = model();
  Window* previous = state.focus;
  if (previous == window) return;
  // Changed before the handlers run, so focusWindow() called in onKillFocus already gives the new
  // window.
  state.focus = window;
  if (previous != nullptr) previous->onKillFocus(window);
  if (window != nullptr) {
    record("focus " + window->path());
    window->onSetFocus(previous);
  }
  ui::view().focusChanged(previous, window);
}

void record(std::string_view line) {
  if (transcript::enabled()) transcript::write(line);
}

// Puts text on a single transcript line by escaping quotes, backslashes and control characters.
// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
std::string quoted(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size() + 2);
  result.push_back('"');
  const auto plain = [](unsigned char byte) {
    return byte >= 0x20 && byte != 0x7F && byte != '"' && byte != '\\';
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A run of characters that stand for themselves goes in at once.
    std::size_t end = at;
    while (end < text.size() && plain(static_cast<unsigned char>(text[end]))) ++end;
    result.append(text, at, end - at);
    if (end == text.size()) break;
    at = end;
    const char character = text[at];
    // char may be signed, and a negative value would break the range test and the shift.
    const auto byte = static_cast<unsigned char>(character);
    switch (character) {
      case '"':
        result += "\\\"";
        break;
      case '\\':
        result += "\\\\";
        break;
      case '\n':
        result += "\\n";
        break;
      case '\r':
        result += "\\r";
        break;
      case '\t':
        result += "\\t";
        break;
      default:  // another control character
        result += "\\x";
        // Two digits in all cases: the byte 0x1B gives 1 and 11, written as \x1B, and 0x07 gives
        // \x07.
        result.push_back(kDigits[byte >> 4]);
        result.push_back(kDigits[byte & 0x0F]);
    }
  }
  result.push_back('"');
  return result;
}

}  // namespace detail

}  // namespace w16
