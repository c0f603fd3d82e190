#include "kvtx/demo/demo_mode.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include <unistd.h>

#include "kvtx/demo/folder_on_signal.h"
#include "kvtx/shell/kvtx_settings.h"
#include "tools/txsim/pty_server.h"
#include "tools/txsim/simulator.h"
#include "w16/core/clock.h"
#include "w16/core/comm.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/headless_view.h"

namespace kvtx {

namespace {

constexpr const char* kDemoPort = "COM1";
constexpr float kDemoDrift = 2.0f;
constexpr w16::Milliseconds kDemoDriftPeriod = 60000;

// Where a demo on a temporary root prints its PDF files, which must outlive the root: the folder
// the program was started in, or the home folder when that cannot be written.
std::filesystem::path lastingPrintFolder() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (!error && ::access(here.c_str(), W_OK) == 0) return here;
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? std::filesystem::path(home) : std::filesystem::path();
}

// The baud index of KVTX.INI for a rate (0: 1200).
int baudIndexOf(unsigned baud) {
  for (int index = 0; index < kBaudIndexCount; ++index)
    if (baudRate(index) == baud) return index;
  return 0;
}

}  // namespace

struct DemoMode::Running {
  std::filesystem::path temporaryRoot;
  std::unique_ptr<FolderOnSignal> rootOnSignal;
  std::unique_ptr<txsim::Simulator> simulator;
  bool attached = false;
  std::unique_ptr<txsim::PtyServer> pty;
  std::thread server;
  volatile std::sig_atomic_t stop = 0;
};

DemoMode::DemoMode(std::unique_ptr<Running> running) : running_(std::move(running)) {}

DemoMode::~DemoMode() {
  running_->rootOnSignal.reset();
  if (running_->server.joinable()) {
    running_->stop = 1;
    running_->server.join();
  }
  if (running_->attached) w16::detachVirtualSerialPeer(kDemoPort);
  if (!running_->temporaryRoot.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(running_->temporaryRoot, ignored);
  }
}

w16::Result<std::unique_ptr<DemoMode>> DemoMode::start(const DemoOptions& options,
                                                       const std::string& root) {
  if (options.line == DemoLine::None) return std::unique_ptr<DemoMode>();
  auto running = std::make_unique<Running>();
  if (root.empty()) {
    std::random_device random;
    running->temporaryRoot = std::filesystem::temp_directory_path() /
                             ("kvtx-demo-" + std::to_string(random()) + std::to_string(random()));
    std::error_code error;
    std::filesystem::create_directories(running->temporaryRoot, error);
    if (error) return w16::Error{"cannot make a machine root: " + error.message()};
    ::setenv("W16_ROOT", running->temporaryRoot.c_str(), 1);
    // Ended by a kill, Ctrl+C or its terminal closing, the demo takes its root along too.
    running->rootOnSignal = std::make_unique<FolderOnSignal>(running->temporaryRoot);
    // A printout is the user's: it goes where the program was started, not into the root.
    const char* printFolder = std::getenv("W16_PRINT_DIR");
    if (printFolder == nullptr || *printFolder == '\0') {
      const std::filesystem::path lasting = lastingPrintFolder();
      if (!lasting.empty()) ::setenv("W16_PRINT_DIR", lasting.c_str(), 1);
    }
    // A headless run ends without unwinding when its script is done: the root goes then too.
    w16::HeadlessView::atEndOfRun([folder = running->temporaryRoot] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
  }
  if (auto made = w16::ensureRoot(); !made) return w16::Error{made.error()};
  // A fresh demo root has the simulator's port chosen already; every demo root its line.
  if (!running->temporaryRoot.empty()) (void)settings::write(settings::kPort, 0);
  const txsim::ProgramOptions& simulator = options.simulator;
  (void)settings::write(settings::kRs485, simulator.rs485 ? 1 : 0);
  if (simulator.rs485) (void)settings::write(settings::kBaud, baudIndexOf(simulator.baud));
  (void)settings::write(settings::kPollingAddress, simulator.simulator.transmitter.pollingAddress);

  txsim::SimulatorOptions simulatorOptions = simulator.simulator;
  // A line at another rate is not understood, as on a real one.
  simulatorOptions.expectedBaud = simulator.baud;
  // Unless --steady or a --drift of its own, the value swings by 2 units (°C, Ohm, mV) a
  // minute, so the live display is seen to live.
  if (!options.steady && simulatorOptions.drift.amplitude == 0.0f)
    simulatorOptions.drift = {kDemoDrift, kDemoDriftPeriod};
  running->simulator = std::make_unique<txsim::Simulator>(simulatorOptions);
  if (options.line == DemoLine::Virtual) {
    w16::attachVirtualSerialPeer(kDemoPort, running->simulator.get());
    running->attached = true;
  } else {
    auto pty = txsim::PtyServer::open();
    if (!pty) return w16::Error{"cannot open a pseudo-terminal: " + pty.error()};
    running->pty = std::move(*pty);
    if (auto linked =
            txsim::linkTerminal(w16::dosdevicesPath() / "com1", running->pty->terminalPath());
        !linked)
      return w16::Error{linked.error()};
    // A real line runs on real time.
    w16::setClock(std::make_unique<w16::RealClock>());
    w16::DCB line;
    line.BaudRate = static_cast<std::uint16_t>(simulator.baud);
    line.Parity = simulator.oddParity ? w16::ODDPARITY : w16::NOPARITY;
    const std::int64_t characterTime = w16::characterMicroseconds(line);
    Running* state = running.get();
    running->server = std::thread(
        [state, characterTime] { state->pty->run(*state->simulator, characterTime, state->stop); });
  }
  return std::unique_ptr<DemoMode>(new DemoMode(std::move(running)));
}

}  // namespace kvtx
