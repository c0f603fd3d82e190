/*
 * Decides whether a script line stops in the debugger dialog, using breakpoints from a profile
 * file and a stepping flag in the run's state.
 */
#include "scrx16/actions/debugger.h"

#include <cstdio>

#include "resources/scrx16/dialogs.h"
#include "scrx16/actions/actions.h"
#include "scrx16/actions/debugger_dialog.h"
#include "w16/core/profile.h"

namespace scrx16 {

std::string BreakPointKey(Interpreter& run, std::int32_t lineNo) {
  char number[16];
  std::snprintf(number, sizeof number, "%ld", static_cast<long>(lineNo));
  return run.scripts.CurrentName() + ":" + number;
}

bool HasBreakPoint(Interpreter& run, std::int32_t lineNo) {
  // A missing entry reads as 0, meaning no breakpoint.
  return w16::GetPrivateProfileInt(kBreakPointsSection, BreakPointKey(run, lineNo), 0,
                                   run.debuggerFile) != 0;
}

int DebugHook(Interpreter& run) {
  if (run.debuggerFile.empty()) return Interpreter::kRunLine;
  auto& debugger = run.state<Debugger>();
  if (HasBreakPoint(run, run.scripts.lineNo())) debugger.stepping = true;
  if (!debugger.stepping) return Interpreter::kRunLine;
  // Runs the modal hooks, which disable an open copy window until EndModal enables it again.
  run.BeginModal();
  const int result = DebuggerDialog(run).runModal();
  run.EndModal();
  if (result == resources::control_id::kCancel) {
    run.scripts.CloseAll();
    return Interpreter::kCancelRun;
  }
  if (result == resources::control_id::kRun) debugger.stepping = false;
  return result;
}

void InstallDebugger(Interpreter& run) {
  run.debugHook = [&run] { return DebugHook(run); };
}

}  // namespace scrx16
