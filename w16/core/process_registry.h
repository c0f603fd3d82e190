#pragma once
// The programs running on one root, as seen by every process of that root. Each w16 program
// keeps one small file in the root's runtime folder ("run/<pid>.proc": its module name, the
// start time of the process, its top-level windows and the DDE services it offers) and a UNIX
// socket beside it ("run/<pid>.sock") on which other processes deliver window messages and DDE
// transactions. A file whose process has ended (or whose pid was reused) is stale and is
// removed by whoever finds it.

#include <filesystem>
#include <string>
#include <vector>

#include "w16/core/environment.h"
#include "w16/core/result.h"

namespace w16::process {

struct WindowEntry {
  unsigned id = 0;
  std::string title;
};

struct RunningProgram {
  int pid = 0;
  std::string module;  // upper case, no extension: "SCRX16"
  std::vector<WindowEntry> windows;
  std::vector<std::string> services;  // DDE service names, as registered
};

// "<root>/run", created (mode 0700) when missing.
Result<std::filesystem::path> runtimeFolder();

// The module name of this process: the same function as w16::moduleName() (W16_MODULE, the
// program as started, the executable), under the name its first callers used.
inline std::string thisModuleName() { return moduleName(); }

// Module name of a program path or name (w16::moduleNameOf, w16/core/environment.h).
using w16::moduleNameOf;

// Announces this process on the current root with its windows (rewrites its file atomically;
// after the root changed, the file moves to the new root). publishWindows replaces the list of
// windows first; the window registry calls it on every change. publishServices does the same
// for the DDE services (the DDE service calls it).
Status publishThisProgram();
Status publishWindows(std::vector<WindowEntry> windows);
Status publishServices(std::vector<std::string> services);

// Live programs of the current root, this process included once it has published itself.
std::vector<RunningProgram> runningPrograms();

// True while `pid` runs and is not a zombie; `startTime` (from /proc, 0 = don't check)
// guards against a reused pid.
bool processAlive(int pid, unsigned long long startTime = 0);
unsigned long long processStartTime(int pid);

}  // namespace w16::process
