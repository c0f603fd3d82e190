// Independent MODBUS RTU peers from Debian check our frames and the simulator's: a pymodbus
// slave answers the link's requests (so their layout and CRC are right), and mbpoll, a master
// built on libmodbus, reads and writes txsim's registers (so its answers are right).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "kvtx/link/link_context.h"
#include "kvtx/link/modbus_frame.h"
#include "tests/support/peer.h"
#include "tests/support/temp_root.h"
#include "w16/core/comm.h"
#include "w16/core/root.h"

// POSIX leaves the declaration of this to the program. It is handed to posix_spawn so that helpers
// inherit the test's environment.
extern char** environ;

namespace kvtx {
namespace {

namespace fs = std::filesystem;

// A full path, because posix_spawn does not search PATH.
constexpr const char* kPython = "/usr/bin/python3";

// Runs through the shell, which is what makes built-ins such as "command -v" usable, and counts
// only exit status 0 as success.
bool commandWorks(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A helper program run in the background, stopped by its pid.
class Background {
 public:
  // argv holds pointers into the strings of arguments, which is taken by value and outlives the
  // spawn call. The list must end in a null pointer, and its first entry is the path of the
  // program.
  explicit Background(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A failed start leaves -1, which the destructor must not pass on: kill(-1) would signal every
    // process this user may signal.
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Asks the program to end, then waits for it, so that no zombie remains and the program is gone
  // before the next object is destroyed.
  ~Background() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Waits (on the real clock) until `path` exists.
bool appears(const fs::path& path) {
  // 100 tries 50 ms apart, about 5 seconds in all. The error_code form of exists() keeps a failed
  // lookup from throwing.
  for (int i = 0; i < 100; ++i) {
    std::error_code error;
    if (fs::exists(path, error)) return true;
    w16::clock().advanceTo(w16::clock().now() + 50);
  }
  return false;
}

// Returns what the command wrote to standard output, in as many chunks as needed, and an empty
// text if the pipe cannot be opened. The exit status is dropped, so a failed poll shows up as
// missing values.
std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) text += chunk;
    ::pclose(pipe);
  }
  return text;
}

// "[312]: \t56" lines of mbpoll.
std::map<int, int> polledValues(const std::string& text) {
  std::map<int, int> values;
  // The first group is the register, the second its value, which may be negative: the line above
  // gives 312 and 56. Other output does not match and is passed over; a register listed twice
  // keeps its last value.
  const std::regex line(R"(\[(\d+)\]:\s+(-?\d+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
       ++it)
    values[std::stoi((*it)[1])] = std::stoi((*it)[2]);
  return values;
}

// The helpers are separate processes running in real time, so these tests replace the virtual
// clock with a real one. The clock is global, hence TearDown() puts a virtual one back for the
// tests that follow.
class ModbusPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::setClock(std::make_unique<w16::RealClock>());
    if (!commandWorks("command -v socat"))
      W16_PEER_MISSING() << "socat is missing: install it (scripts/install-deps.sh)";
  }
  void TearDown() override { w16::setClock(std::make_unique<w16::VirtualClock>()); }

  // Sends the request now in FrameBuffer and returns the reply count (waiting up to 2 s).
  int exchange(std::size_t count, std::size_t expected) {
    // The request was already built into state.frameBuffer while the caller's arguments were
    // evaluated; this only turns the line around and sends it.
    link.setLineDirection(LineTurn::Transmit);
    link.writeFrame(static_cast<int>(count));
    link.setLineDirection(LineTurn::Receive);
    // Cleared after sending, not before. A reply to a single register write repeats the request,
    // so leftover bytes could pass for an answer.
    state.frameBuffer.fill(0);
    // Waits until the expected number of bytes is there or time runs out. After a timeout whatever
    // arrived is still read, and the caller sees the short count.
    const w16::Milliseconds deadline = w16::clock().now() + 2000;
    while (w16::clock().now() < deadline)
      if (w16::waitForCommInput(state.commId, deadline - w16::clock().now()) >=
          static_cast<int>(expected))
        break;
    return link.readFrame(100);
  }

  w16::testing::TempRoot root;
  LinkState state;
  LinkSettings settings;
  // Declared last because it is built from state and settings, which must exist by then.
  LinkContext link{w16CommDriver(), state, settings};
};

TEST_F(ModbusPeer, PymodbusSlaveAnswersOurRequests) {
  if (!commandWorks(std::string(kPython) + " -c 'import pymodbus.server, serial_asyncio'"))
    W16_PEER_MISSING() << "pymodbus or its serial support is missing: install python3-pymodbus "
                          "and python3-serial-asyncio (scripts/install-deps.sh)";
  const fs::path server = root.path() / "server";
  const fs::path ours = root.path() / "ours";
  // socat joins two pseudo-terminals and makes a link to each: the slave opens one end, the link
  // under test the other.
  Background pair({"/usr/bin/socat", "pty,raw,echo=0,link=" + server.string(),
                   "pty,raw,echo=0,link=" + ours.string()});
  ASSERT_TRUE(appears(server) && appears(ours)) << "socat made no terminal pair";
  // Declared after the pair, so it is stopped first, while its terminal still exists.
  Background slave({kPython, W16_TEST_DIR "/pymodbus_server.py", server.string()});
  ASSERT_TRUE(slave.started());
  ASSERT_TRUE(w16::ensureRoot());
  // Points com1 at the terminal device itself, by reading the link socat made. This has to be in
  // place before openPort().
  fs::create_symlink(fs::read_symlink(ours), w16::dosdevicesPath() / "com1");

  settings.portIndex = 0;
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 2;
  settings.parity = ParityChoice::None;
  ASSERT_TRUE(link.openPort());
  state.portOpen = true;
  FrameBuffer& buffer = state.frameBuffer;

  // The slave needs a moment to open its side: the first request is tried a few times.
  int count = 0;
  // Ends at the first 17-byte reply. Each try may wait 2 seconds, so a silent slave costs about 20
  // seconds before the test fails.
  for (int attempt = 0; attempt < 10 && count != 17; ++attempt)
    count = exchange(buildReadRegisters(buffer, 1, modbus::reg::kIdentity, 6), 17);
  ASSERT_EQ(count, 17) << "no reply: the request or its CRC was refused";
  // The slave is expected to hold each register's own number, so a shifted address or offset
  // shows: 312 is 0x138 and gives 0x38 at offset 4, while 317 gives 0x3D at offset 14.
  for (int reg = 312; reg <= 317; ++reg)
    EXPECT_EQ(buffer[modbus::registerOffset(312, static_cast<std::size_t>(reg))], reg & 0xFF);
  // Covers the 15 bytes before the CRC that the slave computed itself.
  const std::uint16_t crc = modbusCrc16(buffer, 15);
  EXPECT_EQ(buffer[15], crc >> 8) << "our CRC agrees with the slave's";
  EXPECT_EQ(buffer[16], crc & 0xFF);

  ASSERT_EQ(exchange(buildWriteRegister(buffer, 1, modbus::reg::kProgrammingDone, 170), 8), 8);
  // The low byte of the value repeated in the reply.
  EXPECT_EQ(buffer[5], 170);
  const std::uint8_t values[] = {0x81, 0x33, 0x33, 0x33};
  ASSERT_EQ(
      exchange(buildWriteRegisters(buffer, 1, modbus::kWriteMultipleRegisters, 0xE0, values), 8),
      8);
  // Reads the four registers back: 3 header bytes, 8 of data and 2 of CRC make 13.
  ASSERT_EQ(exchange(buildReadRegisters(buffer, 1, 0xE0, 4), 13), 13);
  EXPECT_EQ(registerFloatBytes(buffer, 4), (FloatBytes{0x81, 0x33, 0x33, 0x33}));
  // 237 is the register written above as kProgrammingDone. Finding 170 there shows that the slave
  // stored the value and did not just repeat it.
  ASSERT_EQ(exchange(buildReadRegisters(buffer, 1, 237, 1), 7), 7);
  EXPECT_EQ(buffer[4], 170);
  link.closePort();
}

TEST_F(ModbusPeer, MbpollReadsAndWritesTxsimRegisters) {
  if (!commandWorks("command -v mbpoll"))
    W16_PEER_MISSING() << "mbpoll is missing: install mbpoll (scripts/install-deps.sh)";
  const fs::path terminal = root.path() / "txsim";
  // Speed, parity and address must match the options given to mbpoll below.
  Background simulator({W16_BINARY_DIR "/tools/txsim/txsim", "--mode", "rs485", "--baud", "9600",
                        "--parity", "none", "--address", "1", "--serial", "2800", "--link",
                        terminal.string(), "--quiet"});
  ASSERT_TRUE(appears(terminal)) << "txsim did not start";
  // With -0 register numbers count from 0, as in the frame, so 312 here is the 312 of the link's
  // requests. With -1 mbpoll polls once and exits; otherwise output() would never see the end of
  // the pipe.
  const std::string poll = "mbpoll -m rtu -b 9600 -P none -a 1 -0 -1 -o 2 ";

  auto identity = polledValues(output(poll + "-r 312 -c 6 " + terminal.string()));
  EXPECT_EQ(identity,
            (std::map<int, int>{{312, 0}, {313, 10}, {314, 240}, {315, 5}, {316, 0}, {317, 32}}));

  // PV 25 °C as an exponent-first float, one byte per register: 83 48 00 00.
  auto pv = polledValues(output(poll + "-r 220 -c 4 " + terminal.string()));
  // 25 is 1.5625 times 16: the biased exponent is 131, or 0x83, and the mantissa starts with 0x48.
  EXPECT_EQ(pv, (std::map<int, int>{{220, 0x83}, {221, 0x48}, {222, 0}, {223, 0}}));

  (void)output(poll + "-r 62 " + terminal.string() + " 8");
  // The trailing 8 made the previous run a write. This is a new mbpoll process, so the value it
  // reads can only come from the simulator.
  EXPECT_EQ(polledValues(output(poll + "-r 62 " + terminal.string())),
            (std::map<int, int>{{62, 8}}));
}

}  // namespace
}  // namespace kvtx
