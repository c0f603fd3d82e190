#pragma once
// The view of a headless run: no screen; the UI script plays the user, the clock is advanced by
// jumps (virtual) or sleeps (real) to the next timer or script action, and the transcript shows
// what happened. A message box the script does not answer, a failed `expect`, an action that
// cannot be done, or a bad script end the run with a message and status 3; when the script is
// used up and the program waits with nothing scheduled (or its timers have run on longer than the
// linger time since the script ended) the run ends with status 0.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "w16/ui/ui_script.h"
#include "w16/ui/view.h"

namespace w16 {

class MessageBox;

class HeadlessView final : public View {
 public:
  static constexpr int kFailureStatus = 3;
  static constexpr Milliseconds kDefaultLinger = 60000;

  explicit HeadlessView(std::vector<ScriptAction> script = {});
  // The script named by W16_UI_SCRIPT (none: an empty script) and the linger time of
  // W16_UI_LINGER (ms). A script that cannot be read or parsed ends the run at once.
  static std::unique_ptr<HeadlessView> fromEnvironment();

  void setLinger(Milliseconds linger) { linger_ = linger; }

  void windowCreated(Window& window) override;
  void windowDestroyed(Window& window) override;
  void windowChanged(Window& window, Change change) override;
  void focusChanged(Window* previous, Window* next) override;
  void waitCursorChanged(int count) override;
  bool processInput() override;
  void waitForEvents(std::optional<Milliseconds> deadline) override;
  void waitForOutside(std::optional<Milliseconds> deadline, Milliseconds poll) override;

  // Ends the run: a transcript line ("end" or "error <message>"), the message on stderr, exit.
  [[noreturn]] static void endRun(int status, const std::string& message);
  // How endRun leaves the process (default std::_Exit). Tests put a guard here so that a run
  // ending where they did not expect it cannot pass for a test that passed.
  using ExitFunction = void (*)(int status);
  static void setExitFunction(ExitFunction exitFunction);
  // Work that must be done however the run ends, also when endRun leaves the process without
  // unwinding (a temporary machine root to remove). Runs once, in the order added, before exit.
  static void atEndOfRun(std::function<void()> cleanup);

 private:
  // How long an idle wait for another program's messages lasts before the loop looks again.
  static constexpr Milliseconds kOutsideWait = 100;

  void arm();
  // The nearer of `deadline` and the moment the next script action may run.
  std::optional<Milliseconds> wakeTime(std::optional<Milliseconds> deadline);
  void waitForOtherPrograms(std::optional<Milliseconds> target, Milliseconds poll);
  bool exhausted() const;
  // The next action is an await whose window is not there yet.
  bool awaiting() const;
  void perform(const ScriptAction& action);
  [[noreturn]] void fail(const ScriptAction& action, const std::string& message);
  MessageBox* openMessageBox() const;

  std::vector<ScriptAction> script_;
  std::size_t next_ = 0;
  Milliseconds readyAt_ = 0;
  bool armed_ = false;
  Milliseconds linger_ = kDefaultLinger;
  std::deque<ScriptAction> answers_;  // answers given before their box appeared
};

}  // namespace w16
