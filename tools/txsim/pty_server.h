#pragma once
// Serves a Simulator on a pseudo-terminal: what the configurator writes to the terminal is
// heard by the transmitter, its answers are written back after the modelled line time.

#include <csignal>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/txsim/simulator.h"
#include "w16/core/clock.h"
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
  void run(Simulator& simulator, std::int64_t characterMicroseconds,
           volatile std::sig_atomic_t& stop);
  // One round for a caller with its own loop: writes the answers that are due, waits at most
  // `maximumWait` ms for bytes and lets the simulator hear them.
  void serve(Simulator& simulator, std::int64_t characterMicroseconds, int maximumWait);
  // The master side, for a caller that polls it itself.
  int descriptor() const { return master_; }

 private:
  PtyServer(int master, int terminal, std::string path)
      : master_(master), terminal_(terminal), terminalPath_(std::move(path)) {}

  struct Pending {
    std::int64_t due;  // ms on the server's clock
    std::vector<std::uint8_t> bytes;
  };
  // The other master's traffic since the last round, queued with the answers.
  void hearOtherMaster(Simulator& simulator, std::int64_t characterMicroseconds,
                       w16::Milliseconds now);

  int master_;
  int terminal_;  // held open so that the master never sees a hang-up between programs
  std::string terminalPath_;
  w16::RealClock clock_;
  std::deque<Pending> pending_;
  w16::Milliseconds heardUntil_ = 0;
};

// Links `link` to `target`, replacing an older link (never a file or directory), and records
// this process beside it as the terminal's server (w16/core/port_owner.h).
w16::Status linkTerminal(const std::filesystem::path& link, const std::filesystem::path& target);
// Removes the link and its record when the link still points at `target`.
void unlinkTerminal(const std::filesystem::path& link, const std::filesystem::path& target);

}  // namespace txsim
