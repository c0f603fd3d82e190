#pragma once
// Waiting in the setup programs: dispatching window messages meanwhile, waiting whole seconds
// of the DOS clock, and starting a program and waiting for its end. Callers must expect
// re-entry through the messages dispatched here (painting, a Cancel button).

#include <string_view>

namespace setupsupport {

// Dispatches every window message that is waiting, then returns.
void PumpMessages();

// Returns at once for n <= 0; otherwise returns once the seconds value of the DOS clock has
// changed n times (after between n - 1 and n seconds), dispatching messages meanwhile when
// `pump` is set. On the virtual clock the time passes without a real wait.
void WaitSeconds(int n, bool pump);

// Dispatches messages while the instance started by WinExec runs (its module use count is above
// 0), then returns.
void WaitForInstance(unsigned instance);

// WinExec; when the result is 32 or more and `wait` is set, waits while the started
// instance runs, dispatching messages; when `wait` is set, then waits the extra seconds of
// "Application"/"WinExecWait" in the program's profile, pumping. Returns the WinExec result.
unsigned WinExecWait(std::string_view commandLine, int show, bool wait);

// Dispatches messages until a top-level window with exactly this title exists (`present`) or
// until none exists.
void WaitForWindow(std::string_view title, bool present);

}  // namespace setupsupport
