#pragma once
// Demo mode: the transmitter simulator, in this process, as the COM1 of the machine root —
// on a virtual line, or serving a pseudo-terminal that the root's dosdevices/com1 links to —
// so that the program can be tried without hardware. Without --root a fresh root is made in a
// temporary folder (with COM1 already chosen) and removed when the program ends.

#include <memory>

#include "kvtx/shell/command_line.h"
#include "w16/core/result.h"

namespace kvtx {

class DemoMode {
 public:
  // Applies --root, and with --demo starts the simulator. Null when there is no demo to run.
  static w16::Result<std::unique_ptr<DemoMode>> start(const CommandLine& line);
  ~DemoMode();
  DemoMode(const DemoMode&) = delete;
  DemoMode& operator=(const DemoMode&) = delete;

 private:
  struct Running;
  explicit DemoMode(std::unique_ptr<Running> running);
  std::unique_ptr<Running> running_;
};

}  // namespace kvtx
