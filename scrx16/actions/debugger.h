#pragma once
// The script debugger: with /DEBUG on the command line, it may stop before each line (the
// interpreter's debug hook) and show the debugger dialog (debugger_dialog.h). It stops before
// the first line, then after Step before every line, after Run only at breakpoints. Breakpoints
// and the dialog's rectangle live in the debugger file (a profile file, SETUP.DDB by default).

#include <string>

#include "scrx16/engine/interpreter.h"

namespace scrx16 {

struct Debugger : RunState {
  bool stepping = true;
};

// The profile section and key of a breakpoint of the debugger file.
inline constexpr const char* kBreakPointsSection = "BreakPoints";
// "path:line", the current script as the script files hold its path.
std::string BreakPointKey(Interpreter& run, std::int32_t lineNo);
bool HasBreakPoint(Interpreter& run, std::int32_t lineNo);

// DebugHook: whether the line just tokenized runs (kRunLine, or the button that closed the
// dialog, Step or Run) or not (kCancelRun: the user ended the run, every script is closed).
int DebugHook(Interpreter& run);

}  // namespace scrx16
