// txsim: a transmitter on a pseudo-terminal for the configurator (see --help).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/txsim/options.h"
#include "tools/txsim/pty_server.h"
#include "w16/core/clock.h"
#include "w16/core/comm.h"
#include "w16/core/root.h"

namespace {

// This is the type the language lets a signal handler write. run() receives it and main does its
// cleanup once run() has returned.
volatile std::sig_atomic_t stopRequested = 0;

// Nothing but the flag is touched here, as removing links or writing the log is not allowed inside
// a signal handler.
void requestStop(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto parsed = txsim::parseOptions(arguments);
  if (!parsed) {
    std::cerr << parsed.error() << "\n";
    // Status 2 means the options or the log file cannot be used; 1 means the terminal, root or a
    // link failed.
    return 2;
  }
  txsim::ProgramOptions& options = *parsed;
  if (options.help) {
    std::cout << txsim::helpText();
    return 0;
  }

  // Declared at this level because the log callback keeps a reference to the stream and is used
  // until run() ends.
  std::ofstream logFile;
  if (options.logFile) {
    logFile.open(*options.logFile, std::ios::app);
    if (!logFile) {
      std::cerr << "txsim: cannot write " << options.logFile->string() << "\n";
      return 2;
    }
  }
  std::ostream& log = options.logFile ? static_cast<std::ostream&>(logFile) : std::cerr;
  w16::RealClock started;
  if (!options.quiet) {
    options.simulator.log = [&](std::string_view line) {
      // A 64-bit number takes at most 20 characters; with the blank and the closing null that is
      // 22 of the 24 bytes.
      char stamp[24];
      std::snprintf(stamp, sizeof stamp, "%8lld ", static_cast<long long>(started.now()));
      // endl flushes each line, so the log can be followed while the simulator runs.
      log << stamp << line << std::endl;
    };
  }

  // Before any link exists: a stop asked for as soon as the link appears still removes it.
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  // Writing to a closed pipe would otherwise end the process before the links are removed.
  std::signal(SIGPIPE, SIG_IGN);

  auto server = txsim::PtyServer::open();
  if (!server) {
    std::cerr << server.error() << "\n";
    return 1;
  }
  std::vector<std::filesystem::path> links;
  if (options.comPort > 0) {
    // Has to come before ensureRoot and dosdevicesPath, which work on the root chosen here.
    // Without --com the --root option has no effect.
    if (options.root) ::setenv("W16_ROOT", options.root->c_str(), 1);
    if (auto root = w16::ensureRoot(); !root) {
      std::cerr << "txsim: " << root.error() << "\n";
      return 1;
    }
    links.push_back(w16::dosdevicesPath() / ("com" + std::to_string(options.comPort)));
  }
  if (options.link) links.push_back(*options.link);
  for (const auto& link : links) {
    if (auto linked = txsim::linkTerminal(link, (*server)->terminalPath()); !linked) {
      std::cerr << linked.error() << "\n";
      return 1;
    }
  }

  const auto& model = options.simulator.transmitter.model;
  // Printed and flushed only after the links are made, so a script waiting for this line can open
  // them at once.
  std::cout << "txsim: serving " << (*server)->terminalPath() << std::endl;
  for (const auto& link : links) std::cout << "txsim: linked " << link.string() << std::endl;
  if (!options.quiet)
    log << "txsim: " << model.name << " at address "
        << int{options.simulator.transmitter.pollingAddress} << ", " << options.baud << " bit/s "
        << (options.oddParity ? "odd parity" : "no parity") << std::endl;

  // This DCB configures no device; it only carries speed and parity into the character time used
  // for pacing. With --no-pace that time is 0.
  w16::DCB line;
  line.BaudRate = static_cast<std::uint16_t>(options.baud);
  line.Parity = options.oddParity ? w16::ODDPARITY : w16::NOPARITY;
  txsim::Simulator simulator(options.simulator);
  (*server)->run(simulator, options.pace ? w16::characterMicroseconds(line) : 0, stopRequested);

  for (const auto& link : links) txsim::unlinkTerminal(link, (*server)->terminalPath());
  return 0;
}
