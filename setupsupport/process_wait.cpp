#include "setupsupport/process_wait.h"

#include "setupsupport/local_time.h"
#include "setupsupport/profile_access.h"
#include "setupsupport/ui_bridge.h"
#include "w16/core/clock.h"
#include "w16/core/process.h"
#include "w16/core/window_registry.h"
#include "w16/ui/message_loop.h"

namespace setupsupport {

namespace {

// How often a wait for another process looks again (that process may be no w16 program and end
// unannounced); the model's loop sleeps in between and keeps dispatching.
constexpr w16::Milliseconds kPollInterval = 100;

// Dispatches (messages to this process's windows included) until `done` holds.
void dispatchUntil(const std::function<bool()>& done) { w16::waitUntil(done, kPollInterval); }

}  // namespace

// The model's loop also delivers what other programs sent to this one's windows.
void PumpMessages() { ui::pumpMessages(); }

void WaitSeconds(int n, bool pump) {
  if (n <= 0) return;
  const std::int64_t local = w16::localMilliseconds();
  const std::int64_t nextChange = (local / 1000 + 1) * 1000;
  const w16::Milliseconds duration =
      (nextChange - local) + static_cast<w16::Milliseconds>(n - 1) * 1000;
  if (!pump) {
    w16::clock().advanceTo(w16::clock().now() + duration);
    return;
  }
  PumpMessages();
  w16::waitFor(duration);
  PumpMessages();
}

void WaitForInstance(unsigned instance) {
  dispatchUntil([instance] { return w16::GetModuleUsage(instance) == 0; });
}

// The extra wait is for a program that started: after a failed start there is nothing to
// wait for.
unsigned WinExecWait(std::string_view commandLine, int show, bool wait) {
  const unsigned result = w16::WinExec(commandLine, show);
  if (!wait || result < 32) return result;
  WaitForInstance(result);
  WaitSeconds(ReadProgramProfileInt("Application", "WinExecWait", 0), true);
  return result;
}

void WaitForWindow(std::string_view title, bool present) {
  dispatchUntil([&] { return static_cast<bool>(w16::FindWindow(nullptr, title)) == present; });
}

}  // namespace setupsupport
