/*
 * Starts a transmitter simulator inside the program and connects it to the emulated serial port,
 * either directly or through a pseudo-terminal served by a thread. The start runs in a fixed
 * order: the machine root is chosen through the environment, then ensured, then given its
 * settings, and only then is the line connected. The resulting object owns the simulator, the
 * connection and a temporary root, and its destructor takes them down.
 */
#include "kvtx/shell/demo_mode.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "kvtx/shell/kvtx_settings.h"
#include "tools/txsim/pty_server.h"
#include "tools/txsim/simulator.h"
#include "w16/core/clock.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/ui/headless_view.h"

namespace kvtx {

namespace {

constexpr const char* kDemoPort = "COM1";
constexpr int kRs485DemoBaudIndex = 3;  // 19200 bit/s
constexpr float kDemoDrift = 2.0f;
constexpr w16::Milliseconds kDemoDriftPeriod = 60000;

// Start bit, eight data bits, the odd parity bit and a stop bit.
std::int64_t characterMicroseconds(unsigned baud) { return 11 * 1000000LL / baud; }

}  // namespace

// Lives on the heap at a fixed address, because the server thread keeps a plain pointer to it.
struct DemoMode::Running {
  std::filesystem::path temporaryRoot;
  std::unique_ptr<txsim::Simulator> simulator;
  bool attached = false;
  std::unique_ptr<txsim::PtyServer> pty;
  std::thread server;
  volatile std::sig_atomic_t stop = 0;
};

DemoMode::DemoMode(std::unique_ptr<Running> running) : running_(std::move(running)) {}

DemoMode::~DemoMode() {
  // The thread uses the simulator and the terminal, so it is joined before they are destroyed.
  // Destroying a joinable std::thread would end the program.
  if (running_->server.joinable()) {
    running_->stop = 1;
    running_->server.join();
  }
  // The line was given a plain pointer to the simulator, so it is detached while the simulator
  // still exists.
  if (running_->attached) w16::detachVirtualSerialPeer(kDemoPort);
  if (!running_->temporaryRoot.empty()) {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(running_->temporaryRoot, ignored);
  }
}

w16::Result<std::unique_ptr<DemoMode>> DemoMode::start(const CommandLine& line) {
  if (!line.root.empty()) ::setenv("W16_ROOT", line.root.c_str(), 1);
  // A null pointer here is a success without a demo; the root given on the command line has been
  // applied already.
  if (line.demo == DemoLine::None) return std::unique_ptr<DemoMode>();

  // The model is checked before a temporary folder is made, so an unknown name creates none.
  const auto model = txsim::findModel(line.demoModel);
  if (!model) return w16::Error{"unknown transmitter model " + line.demoModel + " (see --help)"};
  auto running = std::make_unique<Running>();
  if (line.root.empty()) {
    std::random_device random;
    running->temporaryRoot = std::filesystem::temp_directory_path() /
                             ("kvtx-demo-" + std::to_string(random()) + std::to_string(random()));
    std::error_code error;
    std::filesystem::create_directories(running->temporaryRoot, error);
    if (error) return w16::Error{"cannot make a machine root: " + error.message()};
    ::setenv("W16_ROOT", running->temporaryRoot.c_str(), 1);
    // A headless run ends without unwinding when its script is done: the root goes then too.
    w16::HeadlessView::atEndOfRun([folder = running->temporaryRoot] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
  }
  if (auto root = w16::ensureRoot(); !root) return w16::Error{root.error()};
  // A fresh demo root has the simulator's port chosen already.
  if (!running->temporaryRoot.empty()) (void)settings::write(settings::kPort, 0);
  // These settings are written to a root given by the user as well.
  if (line.demoRs485) {
    (void)settings::write(settings::kRs485, 1);
    (void)settings::write(settings::kBaud, kRs485DemoBaudIndex);
  }

  txsim::SimulatorOptions options;
  options.transmitter.model = *model;
  // The value swings by 2 units (°C, Ohm, mV) a minute, so the live display is seen to live.
  if (!line.demoSteady) options.drift = {kDemoDrift, kDemoDriftPeriod};
  running->simulator = std::make_unique<txsim::Simulator>(options);
  if (line.demo == DemoLine::Virtual) {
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
    // With 11 bits to a character, 1200 baud gives 9166 microseconds each and 19200 gives 572. The
    // higher rate matches the baud index written above.
    const unsigned baud = line.demoRs485 ? 19200 : 1200;
    // The thread takes the plain pointer because the owning one is moved into the DemoMode below;
    // the move leaves the object where it is.
    Running* state = running.get();
    running->server = std::thread([state, baud] {
      state->pty->run(*state->simulator, characterMicroseconds(baud), state->stop);
    });
  }
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<DemoMode>(new DemoMode(std::move(running)));
}

}  // namespace kvtx
