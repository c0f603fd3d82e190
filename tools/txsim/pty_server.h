#pragma once
// Serves a Simulator on a pseudo-terminal: what the configurator writes to the terminal is
// heard by the transmitter, its answers are written back after the modelled line time.

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/txsim/simulator.h"
#include "w16/core/result.h"

namespace txsim {

class PtyServer {
 public:
  static w16::Result<std::unique_ptr<PtyServer>> open();
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // The terminal a program opens (/dev/pts/N).
  const std::string& terminalPath() const { return terminalPath_; }

  // Serves until `stop` becomes nonzero. `characterMicroseconds` paces the answers (0: at once).
  void run(Simulator& simulator, std::int64_t characterMicroseconds, volatile std::sig_atomic_t& stop);

 private:
  PtyServer(int master, int terminal, std::string path)
      : master_(master), terminal_(terminal), terminalPath_(std::move(path)) {}

  int master_;
  int terminal_;  // held open so that the master never sees a hang-up between programs
  std::string terminalPath_;
};

// Links `link` to `target`, replacing an older link (never a file or directory).
w16::Status linkTerminal(const std::filesystem::path& link, const std::filesystem::path& target);

}  // namespace txsim
