// The termios path in real time: the txsim program serves a pseudo-terminal linked as COM1 of
// a temporary machine root, and the link opens it like a serial port.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_context.h"
#include "kvtx/link/value_encoding.h"
#include "tests/support/temp_root.h"
#include "w16/core/comm.h"

extern char** environ;

namespace kvtx {
namespace {

// The simulator as a child process, stopped by its pid.
class SimulatorProcess {
 public:
  explicit SimulatorProcess(const std::filesystem::path& root) {
    int output[2];
    if (::pipe(output) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string program = W16_BINARY_DIR "/tools/txsim/txsim";
    const std::string rootText = root.string();
    std::vector<std::string> arguments = {program,  "--com",   "1",        "--root",
                                          rootText, "--quiet", "--serial", "2800"};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    output_ = ::fdopen(output[0], "r");
  }
  ~SimulatorProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (output_ != nullptr) std::fclose(output_);
  }
  // Blocks until the program says it has linked the port.
  bool ready() {
    char line[512];
    while (output_ != nullptr && std::fgets(line, sizeof line, output_) != nullptr)
      if (std::string(line).starts_with("txsim: linked")) return true;
    return false;
  }

 private:
  pid_t pid_ = -1;
  std::FILE* output_ = nullptr;
};

// Sends one HART request and waits (up to two seconds) for a reply of `rawLength` bytes.
int exchange(LinkContext& link, const hart::Command& command, std::size_t rawLength) {
  LinkState& state = link.state();
  const std::size_t count = buildHartFrame(state.frameBuffer, 0, command);
  link.setLineDirection(LineTurn::Transmit);
  link.writeFrame(static_cast<int>(count));
  link.setLineDirection(LineTurn::Receive);
  state.frameBuffer.fill(0);
  const w16::Milliseconds deadline = w16::clock().now() + 2000;
  while (w16::clock().now() < deadline) {
    const int waiting = w16::waitForCommInput(state.commId, deadline - w16::clock().now());
    if (waiting >= static_cast<int>(rawLength)) break;
  }
  return link.readFrame(100);
}

TEST(TermiosLink, ReadsCommands0And1FromTxsimOnAPseudoTerminal) {
  w16::testing::TempRoot root;
  w16::setClock(std::make_unique<w16::RealClock>());
  SimulatorProcess simulator(root.path());
  ASSERT_TRUE(simulator.ready()) << "txsim did not start";
  LinkState state;
  LinkSettings settings;
  settings.portIndex = 0;
  LinkContext link(w16CommDriver(), state, settings);
  ASSERT_TRUE(link.openPort()) << "COM1 of the temporary root";
  state.portOpen = true;

  // Five preamble bytes on the line, six after readFrame.
  ASSERT_EQ(exchange(link, hart::kReadIdentity, 24), 25);
  const FrameBuffer& reply = state.frameBuffer;
  EXPECT_EQ(reply[6], 0x06);
  EXPECT_EQ(reply[18], 5) << "KVTX-22 software revision";
  EXPECT_EQ(deviceId(reply[21], reply[22], reply[23]), 2800u);

  ASSERT_EQ(exchange(link, hart::kReadPrimaryValue, 17), 18);
  EXPECT_EQ(reply[12], kUnitCelsius);
  EXPECT_EQ(decodeHartFloat(reply[13], reply[14], reply[15], reply[16], FloatLayout::Ieee).text,
            "25.");

  link.closePort();
  w16::setClock(std::make_unique<w16::VirtualClock>());
}

}  // namespace
}  // namespace kvtx
