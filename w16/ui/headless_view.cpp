/*
 * Runs a program's user interface from a script instead of a person. processInput performs one due
 * action per call, while waitForEvents moves the clock to the next point of interest or ends the
 * run when nothing more can happen. Both rest on next_, the coming action, and readyAt_, the time
 * it is due, which arm sets together. Answers to message boxes that are not up yet wait in
 * answers_ until windowCreated sees a box. Failures end the process through endRun, so a check
 * that fails does not return to its caller.
 */
#include "w16/ui/headless_view.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "w16/core/environment.h"
#include "w16/core/window_registry.h"
#include "w16/ui/accelerator.h"
#include "w16/ui/control.h"
#include "w16/ui/dialog.h"
#include "w16/ui/frame.h"
#include "w16/ui/message_box.h"
#include "w16/ui/message_loop.h"
#include "w16/ui/model_internal.h"
#include "w16/ui/ui.h"

namespace w16 {

namespace {

// "113" or "113/200/1001": a top-level window by name, then children by id.
// "main", "113", "main/59648", "main/200/1001": a top-level window by name, then children by id.
Window* findByPath(std::string_view path) {
  auto slash = path.find('/');
  Window* window = ui::findTopLevel(path.substr(0, slash));
  // For "main/200/1001" the first round looks for child 200 of main and the second for child 1001
  // of that; a missing step gives null and stops the walk. Among children with equal ids the last
  // one wins.
  while (window != nullptr && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    const std::string part(path.substr(0, slash));
    Window* child = nullptr;
    for (Window* candidate : window->children())
      if (std::to_string(candidate->id()) == part) child = candidate;
    window = child;
  }
  return window;
}

std::string describe(const MessageBox& box) {
  return "message box " + detail::quoted(box.message()) + " " + detail::quoted(box.caption());
}

}  // namespace

HeadlessView::HeadlessView(std::vector<ScriptAction> script) : script_(std::move(script)) {}

std::unique_ptr<HeadlessView> HeadlessView::fromEnvironment() {
  std::vector<ScriptAction> actions;
  const std::optional<std::string> setting = runtimeSetting("W16_UI_SCRIPT");
  // Points into setting, which therefore has to live as long as name is used. An unset or empty
  // setting gives an empty script.
  const char* name = setting ? setting->c_str() : nullptr;
  if (name != nullptr && *name != '\0') {
    std::ifstream file(name, std::ios::binary);
    if (!file) endRun(kFailureStatus, std::string("cannot read the UI script ") + name);
    std::ostringstream text;
    text << file.rdbuf();
    auto parsed = parseUiScript(text.str());
    if (!parsed) endRun(kFailureStatus, std::string("UI script ") + name + ": " + parsed.error());
    actions = std::move(*parsed);
  }
  auto view = std::make_unique<HeadlessView>(std::move(actions));
  if (const auto linger = runtimeSetting("W16_UI_LINGER"); linger && !linger->empty())
    view->setLinger(std::strtoll(linger->c_str(), nullptr, 10));
  return view;
}

void HeadlessView::windowCreated(Window& window) {
  if (window.kind() != WindowKind::MessageBox || answers_.empty()) return;
  // Copied before the pop, as the posted task needs it later. Queued answers are used in script
  // order, one for each box.
  const ScriptAction action = answers_.front();
  answers_.pop_front();
  auto* box = static_cast<MessageBox*>(&window);
  // Posted, not given here, so that the box is answered after this notification has returned.
  postTask(box, [this, box, action] {
    if (!box->answer(static_cast<int>(action.number)))
      fail(action, buttonName(static_cast<int>(action.number)) + " is not a button of the " +
                       describe(*box));
  });
}

// These notifications need no work, since actions look up their windows at the moment they are
// performed.
void HeadlessView::windowDestroyed(Window&) {}
void HeadlessView::windowChanged(Window&, Change) {}
void HeadlessView::focusChanged(Window*, Window*) {}
void HeadlessView::waitCursorChanged(int) {}

// Adds up the waits in a row and leaves next_ on the first other action: at time 1000, waits of
// 100 and 50 make it due at 1150.
void HeadlessView::arm() {
  armed_ = true;
  readyAt_ = clock().now();
  while (next_ < script_.size() && script_[next_].verb == ScriptVerb::Wait) {
    readyAt_ += script_[next_].number;
    ++next_;
  }
}

bool HeadlessView::exhausted() const {
  // Waits at the end of the script count too: the script is not over until their time has passed.
  return next_ >= script_.size() && clock().now() >= readyAt_;
}

bool HeadlessView::awaiting() const {
  // An Await counts only once it is due, so waits before it run out first.
  if (next_ >= script_.size() || readyAt_ > clock().now()) return false;
  const ScriptAction& action = script_[next_];
  return action.verb == ScriptVerb::Await && findByPath(action.text) == nullptr;
}

MessageBox* HeadlessView::openMessageBox() const {
  const auto& modal = ui::modalStack();
  // Looks at the innermost modal window alone. A box that has its answer but is still on the stack
  // counts as closed, so that no action reaches it twice.
  if (modal.empty() || modal.back()->kind() != WindowKind::MessageBox) return nullptr;
  auto* box = static_cast<MessageBox*>(modal.back());
  return box->isAnswered() ? nullptr : box;
}

bool HeadlessView::processInput() {
  if (!armed_) arm();
  if (awaiting()) return false;
  if (next_ < script_.size() && readyAt_ <= clock().now()) {
    // The next wait starts now; an action that runs a nested loop meets the rest of the script.
    const ScriptAction action = script_[next_++];
    // Has to come before perform: a nested loop calls processInput again and must find next_ and
    // readyAt_ already set for the following action.
    arm();
    perform(action);
    return true;
  }
  // With the script over, no answer can come any more, and the box would hold the program for
  // good.
  if (MessageBox* box = openMessageBox(); box != nullptr && exhausted())
    endRun(kFailureStatus, describe(*box) + " was not answered: the UI script has no more actions");
  return false;
}

std::optional<Milliseconds> HeadlessView::wakeTime(std::optional<Milliseconds> deadline) {
  if (!armed_) arm();
  // An await is met by the program's own doing, not by time.
  if (exhausted() || awaiting()) return deadline;
  return deadline ? std::min(*deadline, readyAt_) : readyAt_;
}

void HeadlessView::waitForEvents(std::optional<Milliseconds> deadline) {
  const std::optional<Milliseconds> target = wakeTime(deadline);
  // While another program of the root may send to this one's windows, an idle program waits
  // for it instead of ending.
  const bool outside = windows::awaitingOthers();
  // Nothing inside or outside the program can wake it now. That is a normal end, unless a box
  // still wants an answer or an awaited window is missing.
  if (!target && !outside) {
    if (MessageBox* box = openMessageBox())
      endRun(kFailureStatus,
             describe(*box) + " was not answered: the UI script has no more actions");
    if (awaiting())
      fail(script_[next_],
           "the program waits for input and " + script_[next_].text + " has not appeared");
    endRun(0, "");
  }
  // Lingering applies to timers; a wait the program asked for itself (a delay) always ends.
  const std::optional<Milliseconds> timer = detail::nextTimerDue();
  // Stops a repeating timer from keeping the run alive after the script. With readyAt_ 2000 and
  // linger_ 500, a target of 2500 is still waited for and 2501 ends the run. A target earlier than
  // the next timer is not a timer's and is waited for in any case.
  if (target && next_ >= script_.size() && timer && *target >= *timer &&
      *target > readyAt_ + linger_)
    endRun(0, "");
  // Without outside programs target has a value here, since the branch above has dealt with its
  // absence.
  if (outside)
    waitForOtherPrograms(target, kOutsideWait);
  else
    clock().advanceTo(*target);
}

// Unlike waitForEvents this does not end the run when there is nothing to wait for; it returns
// after poll at the latest.
void HeadlessView::waitForOutside(std::optional<Milliseconds> deadline, Milliseconds poll) {
  waitForOtherPrograms(wakeTime(deadline), poll);
}

void HeadlessView::waitForOtherPrograms(std::optional<Milliseconds> target, Milliseconds poll) {
  // Another process needs real time: wait for its messages (or the programs of the root to
  // change) at most until `target` or `poll` ms have passed, and let the virtual clock follow,
  // so timers run at their real pace meanwhile.
  const Milliseconds now = clock().now();
  Milliseconds limit = now + poll;
  if (target) limit = std::min(limit, *target);
  // A target that is already due needs no wait, and the time passed on below stays positive.
  if (limit <= now) return;
  const RealClock elapsed;
  const bool activity = windows::waitForActivity(limit - now);
  // From 1000 with a limit of 1020, activity after 7 ms puts the virtual clock at 1007, and none
  // puts it at 1020. The cap keeps a late wake-up from running past the target.
  if (clock().isVirtual())
    clock().advanceTo(activity ? std::min(limit, now + elapsed.now()) : limit);
}

// The order of the checks matters: Await, Answer and End work whether or not a box is up, then an
// open box takes or refuses the rest, and only after that are windows and controls looked up.
// Since fail does not return, code after a failed check can use the pointer it tested.
void HeadlessView::perform(const ScriptAction& action) {
  if (action.verb == ScriptVerb::Await) return;  // its window is there
  MessageBox* box = openMessageBox();
  if (action.verb == ScriptVerb::Answer) {
    if (box == nullptr) {
      // No box is up yet, so the answer is kept for the next one created.
      answers_.push_back(action);
    } else if (!box->answer(static_cast<int>(action.number))) {
      fail(action, buttonName(static_cast<int>(action.number)) + " is not a button of the " +
                       describe(*box));
    }
    return;
  }
  if (action.verb == ScriptVerb::End) endRun(0, "");
  // A modal box blocks the windows behind it, so other input is an error here. Expect passes, as
  // it only reads a control.
  if (box != nullptr && action.verb != ScriptVerb::Expect) {
    if (action.verb == ScriptVerb::Key && action.text == "Enter") {
      box->answer(box->defaultButton());
      return;
    }
    if ((action.verb == ScriptVerb::Key && action.text == "Escape") ||
        action.verb == ScriptVerb::Close) {
      // Zero means that the box has no answer for Escape or closing, so neither can dismiss it.
      if (box->escapeAnswer() == 0) fail(action, "the " + describe(*box) + " cannot be closed");
      box->close();
      return;
    }
    fail(action, "the " + describe(*box) + " is up and not answered");
  }

  if (action.verb == ScriptVerb::Menu) {
    Window* main = ui::mainWindow();
    if (main == nullptr) fail(action, "the program has no main window");
    if (!main->menuCommand(static_cast<int>(action.number)))
      fail(action, "menu command " + std::to_string(action.number) + " is not available");
    return;
  }
  if (action.verb == ScriptVerb::Mouse || action.verb == ScriptVerb::Move ||
      action.verb == ScriptVerb::Size) {
    Window* window = findByPath(action.text);
    if (window == nullptr) fail(action, "no such window " + action.text);
    // For Size the same two numbers are a width and a height.
    const Point point{static_cast<int>(action.x), static_cast<int>(action.y)};
    bool done = false;
    if (action.verb == ScriptVerb::Move) {
      done = window->moveByUser(point);
    } else if (action.verb == ScriptVerb::Size) {
      done = window->resizeByUser(Size{point.x, point.y});
    } else {
      const auto button = static_cast<MouseButton>(action.number);
      // A position of kMouseUp leaves out the press and kMouseDown the release; any other value
      // does both. If the press is refused, the release is not sent.
      done = (action.position == kMouseUp || window->mouseButton(button, true, point)) &&
             (action.position == kMouseDown || window->mouseButton(button, false, point));
    }
    if (!done) fail(action, "window " + window->path() + " takes no such input");
    return;
  }
  if (action.verb == ScriptVerb::Close || action.verb == ScriptVerb::Key) {
    // Only Close can name its window; a key goes to the active one.
    Window* window = action.verb == ScriptVerb::Close && !action.text.empty()
                         ? findByPath(action.text)
                         : ui::activeWindow();
    if (window == nullptr) fail(action, "no such window");
    if (action.verb == ScriptVerb::Close) {
      window->close();
      return;
    }
    if (action.text == "F1" || action.text == "Shift+F1") {
      // The help key: a dialog's goes to the frame, the frame runs its accelerator.
      const unsigned modifiers = action.text == "F1" ? 0 : FSHIFT;
      if (window->kind() == WindowKind::Dialog) {
        if (!static_cast<Dialog*>(window)->pressHelpKey(modifiers))
          fail(action, "the main window has no command for " + action.text);
      } else if (auto* frame = dynamic_cast<Frame*>(window)) {
        detail::record("input key " + frame->path() + " " + action.text);
        if (!frame->pressKey(VK_F1, modifiers))
          fail(action, "the main window has no command for " + action.text);
      } else {
        fail(action, "window " + window->path() + " takes no help key");
      }
      return;
    }
    // The kind is checked first because the cast below does not check it.
    if (window->kind() != WindowKind::Dialog)
      fail(action, "window " + window->path() + " is not a dialog");
    auto* dialog = static_cast<Dialog*>(window);
    // The order of tests matters, as the last branch takes any text left over as Tab.
    if (isMnemonicKey(action.text)) {
      const std::string letter = action.text.substr(kAltPrefix.size());
      if (!dialog->pressMnemonic(letter))
        fail(action, "no control of " + dialog->path() + " has the mnemonic " + letter);
    } else if (action.text == "Enter")
      dialog->pressEnter();
    else if (action.text == "Escape")
      dialog->pressEscape();
    else if (action.text == "Shift+Tab")
      dialog->pressShiftTab();
    else
      dialog->pressTab();
    return;
  }

  Window* window =
      action.target.window.empty() ? ui::activeWindow() : findByPath(action.target.window);
  if (window == nullptr) fail(action, "no such window");
  Control* control = window->control(action.target.id);
  if (control == nullptr)
    fail(action,
         "window " + window->path() + " has no control " + std::to_string(action.target.id));
  // Taken before the action, so that the messages below do not depend on the control once the
  // action has run.
  const std::string name = control->path();
  switch (action.verb) {
    case ScriptVerb::Click:
      if (!control->click()) fail(action, name + " cannot be clicked");
      break;
    case ScriptVerb::Type:
      if (!control->type(action.text)) fail(action, name + " takes no typing");
      break;
    case ScriptVerb::Focus:
      if (!control->focusByUser()) fail(action, name + " cannot take the focus");
      break;
    case ScriptVerb::Scroll:
      if (!control->scroll(static_cast<int>(action.number), static_cast<int>(action.position)))
        fail(action, name + " cannot be scrolled");
      break;
    case ScriptVerb::Select:
    case ScriptVerb::DoubleClick: {
      // The search starts before the first item; if the text is not found, the negative index is
      // refused by the range check below.
      const int index = action.byText ? control->findStringExact(-1, action.text)
                                      : static_cast<int>(action.number);
      if (index < 0 || index >= control->count()) fail(action, name + " has no such item");
      const bool done =
          action.verb == ScriptVerb::Select ? control->choose(index) : control->doubleClick(index);
      if (!done) fail(action, name + " cannot be selected");
      break;
    }
    case ScriptVerb::Expect:
      if (control->displayText() != action.text)
        fail(action, name + " shows " + detail::quoted(control->displayText()) + ", expected " +
                         detail::quoted(action.text));
      break;
    default:
      break;
  }
}

// Names the script line and its source text, so that the message leads back to the action that
// failed.
void HeadlessView::fail(const ScriptAction& action, const std::string& message) {
  endRun(kFailureStatus,
         "UI script line " + std::to_string(action.line) + " (" + action.source + "): " + message);
}

namespace {

HeadlessView::ExitFunction& exitFunction() {
  // A static inside the function exists from its first use, so it can be set or read during the
  // start of other static objects too.
  static HeadlessView::ExitFunction function = &std::_Exit;
  return function;
}

std::vector<std::function<void()>>& endOfRunCleanups() {
  static std::vector<std::function<void()>> cleanups;
  return cleanups;
}

}  // namespace

// Cleanups run in the order they were added, and whatever they capture must still be alive when
// the run ends.
void HeadlessView::atEndOfRun(std::function<void()> cleanup) {
  endOfRunCleanups().push_back(std::move(cleanup));
}

void HeadlessView::setExitFunction(ExitFunction function) {
  // Null brings back the default, std::_Exit.
  exitFunction() = function != nullptr ? function : &std::_Exit;
}

void HeadlessView::endRun(int status, const std::string& message) {
  detail::record(status == 0 ? std::string("end") : "error " + message);
  if (!message.empty()) std::fprintf(stderr, "w16 headless run: %s\n", message.c_str());
  // std::_Exit runs no destructors or exit handlers and need not write out buffered output, so the
  // streams are flushed here.
  std::fflush(nullptr);
  // The list is emptied before the first cleanup runs, so a cleanup that ends the run itself does
  // not start them all again.
  for (auto& cleanup : std::exchange(endOfRunCleanups(), {})) cleanup();
  exitFunction()(status);
  // Reached when a replaced exit function returns; callers rely on endRun not coming back.
  std::_Exit(status);
}

}  // namespace w16
