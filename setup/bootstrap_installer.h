#pragma once
// SETUP's installation steps: the de-installer, the decompression libraries, the interpreter,
// the setup script and the support files are copied (or expanded) from the disk into the
// program, work and system directories; then the interpreter is started on the script. Each
// step names its source file first, so a failure can say which file it was.

#include <string>

#include "setup/bootstrap_paths.h"

namespace setup {

// The result of the steps: 0 while the interpreter runs, a copy result 1 ... 7 of
// setupsupport/files.h, or one of these.
enum BootstrapResult : int {
  kInterpreterRuns = 0,
  kInterpreterNotStarted = 10,  // WinExec of the interpreter failed
  kOnly32BitInterpreter = 11,   // only SCRX32.EX_ on the disk, and Windows is 3.x
  kLibraryMissing = 12,         // the decompression library the interpreter needs is missing
};

struct BootstrapOutcome {
  int result = kInterpreterRuns;
  // The %1 of the message: the source name of the failed step, the missing library's path
  // (12) or the interpreter's command line (10).
  std::string currentFile;
  unsigned execResult = 0;  // WinExec's value, the %2 of message 210
};

class BootstrapInstaller {
 public:
  // `arguments`: the text SETUP was given, passed on at the end of the interpreter's command
  // line unchanged.
  BootstrapInstaller(BootstrapPaths paths, std::string arguments);

  // Steps 1 to 13; a step that fails ends them with its result.
  BootstrapOutcome Run();

 private:
  struct Interpreter {
    std::string source;
    std::string target;
    int width = 16;
  };

  int runCopySteps(const auto& steps);
  int chooseInterpreter();
  int checkLibrary();
  int startInterpreter();
  std::string system32IfNeeded() const;

  BootstrapPaths paths_;
  std::string arguments_;
  Interpreter interpreter_;
  BootstrapOutcome outcome_;
};

}  // namespace setup
