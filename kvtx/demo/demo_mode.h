#pragma once
// Demo mode: the transmitter simulator, in this process, as the COM1 of the machine root —
// on a virtual line, or serving a pseudo-terminal that the root's dosdevices/com1 links to —
// so that the program can be tried without hardware. Without a root of the user's a fresh one
// is made in a temporary folder and removed when the program ends. KVTX.INI gets the
// simulator's line, so that the configurator finds it: the mode, the baud index, the address.

#include <memory>
#include <string>

#include "kvtx/demo/demo_options.h"
#include "w16/core/result.h"

namespace kvtx {

class DemoMode {
 public:
  // With options.line set, starts the simulator on `root` (empty: a fresh temporary root).
  // Null when there is no demo to run.
  static w16::Result<std::unique_ptr<DemoMode>> start(const DemoOptions& options,
                                                      const std::string& root);
  ~DemoMode();
  DemoMode(const DemoMode&) = delete;
  DemoMode& operator=(const DemoMode&) = delete;

 private:
  struct Running;
  explicit DemoMode(std::unique_ptr<Running> running);
  std::unique_ptr<Running> running_;
};

}  // namespace kvtx
