#pragma once
// Starting programs and asking which programs run, as KERNEL's WinExec, GetModuleUsage and
// GetModuleHandle do, over native executables and the programs of the current root.

#include <string>
#include <string_view>

namespace w16 {

// Windows error results of WinExec (results below 32 are errors).
inline constexpr unsigned kWinExecFileNotFound = 2;
inline constexpr unsigned kWinExecNotExecutable = 11;

// Show commands (passed to the started program in W16_CMDSHOW).
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// Starts the program of a DOS command line: the first word is the program (".EXE" is tried
// first when it has no extension; without a directory it is looked up in the current, the
// Windows and the system directory), the rest is split at every single blank into the
// program's arguments, so the program can join them back with single blanks (see
// commandLineFromArguments). Returns an instance handle (32 or more) or a Windows error:
// 2 the file is missing, 11 it is not an executable.
unsigned WinExec(std::string_view commandLine, int show);

// The number of running instances of the module of `handle` (an instance handle from WinExec
// or a module handle from GetModuleHandle): the started process while it runs, plus the other
// programs of the root with the same module name. 0 once none runs; 0 for an unknown handle.
int GetModuleUsage(unsigned handle);

// A module handle when a program with this module name runs on the root (the name may carry a
// directory and an extension: "SCRX16.EX_" asks for SCRX16), else 0.
unsigned GetModuleHandle(std::string_view moduleName);

// True while another program runs on the root, or a program this process started with
// WinExec still runs (it may not have announced itself yet, or be no w16 program).
bool otherProgramsRunning();

// Announces this program on the root, so that GetModuleHandle of other processes finds it.
// Programs call it at start-up; registering a top-level window does it too.
void registerThisProgram();

// The command line of this program as WinExec gave it: the arguments joined with single
// blanks (empty arguments stand for blanks that followed each other).
std::string commandLineFromArguments(int argc, const char* const* argv);

// What the user of EXITWINDOWS( asked for. The host is never restarted: the request is written
// to the transcript ("ExitWindows: restart Windows" / "ExitWindows: restart the computer") and
// appended to the root's "exitwindows.log" with the module name, and the call returns true.
enum class ExitRequest { RestartWindows, RestartComputer };
bool ExitWindows(ExitRequest request);

// The show command this program was started with (W16_CMDSHOW), SW_SHOWNORMAL by default.
int startupShowCommand();

}  // namespace w16
