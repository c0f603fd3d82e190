#include "setupsupport/process_wait.h"

#include <algorithm>

#include "setupsupport/local_time.h"
#include "setupsupport/profile_access.h"
#include "setupsupport/ui_bridge.h"
#include "w16/core/clock.h"
#include "w16/core/process.h"
#include "w16/core/window_registry.h"

namespace setupsupport {

namespace {

// How long one wait for outside activity (another process's message, a program ending) may
// last before the loop looks again; programs that are no w16 programs end unannounced.
constexpr w16::Milliseconds kPollInterval = 100;

}  // namespace

void PumpMessages() {
  w16::windows::dispatchIncoming();
  ui::pumpMessages();
}

void WaitSeconds(int n, bool pump) {
  if (n <= 0) return;
  const std::int64_t local = LocalMilliseconds();
  const std::int64_t nextChange = (local / 1000 + 1) * 1000;
  const w16::Milliseconds deadline =
      w16::clock().now() + (nextChange - local) + static_cast<std::int64_t>(n - 1) * 1000;
  w16::Clock& clock = w16::clock();
  if (!pump || clock.isVirtual()) {
    if (pump) PumpMessages();
    clock.advanceTo(deadline);
    if (pump) PumpMessages();
    return;
  }
  while (clock.now() < deadline) {
    PumpMessages();
    w16::windows::waitForActivity(std::min(deadline - clock.now(), kPollInterval));
  }
  PumpMessages();
}

unsigned WinExecWait(std::string_view commandLine, int show, bool wait) {
  const unsigned result = w16::WinExec(commandLine, show);
  if (!wait) return result;
  if (result >= 32) {
    while (w16::GetModuleUsage(result) > 0) {
      PumpMessages();
      w16::windows::waitForActivity(kPollInterval);
    }
  }
  WaitSeconds(ReadProgramProfileInt("Application", "WinExecWait", 0), true);
  return result;
}

void WaitForWindow(std::string_view title, bool present) {
  while (static_cast<bool>(w16::FindWindow(nullptr, title)) != present) {
    PumpMessages();
    w16::windows::waitForActivity(kPollInterval);
  }
}

}  // namespace setupsupport
