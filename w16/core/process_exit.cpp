/*
 * Writes the exit request to the transcript, then appends the same text with the module name to a
 * log in the root; without a root the log is skipped and the result is still true.
 */
#include <fstream>

#include "w16/core/process.h"
#include "w16/core/process_registry.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"

namespace w16 {

bool ExitWindows(ExitRequest request) {
  const char* what =
      request == ExitRequest::RestartWindows ? "restart Windows" : "restart the computer";
  transcript::write(std::string("ExitWindows: ") + what);
  if (auto root = ensureRoot()) {
    std::ofstream log(*root / "exitwindows.log", std::ios::binary | std::ios::app);
    log << process::thisModuleName() << ": ExitWindows: " << what << "\n";
  }
  return true;
}

}  // namespace w16
