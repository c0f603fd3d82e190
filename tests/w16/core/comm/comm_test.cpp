/*
 * Checks a serial port interface in the manner of Windows 3.x: the parsing of line definitions,
 * then ports on a simulated line, then ports on a pseudo-terminal. The simulated line hands each
 * write to a peer object at once and works out from the clock which bytes have left or arrived, so
 * a test moves the virtual clock and looks again. The pseudo-terminal tests use the real clock, as
 * their bytes pass through the kernel. Clock, transcript sink and termios calls are shared by the
 * whole process, so what one test leaves there reaches the next.
 */
#include "w16/core/comm.h"
#include "tests/support/case_name.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"
#include "w16/core/comm_termios.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"
#include "w16/core/transcript.h"

namespace {

struct DcbCase {
  const char* text;
  int result;
  unsigned baud;
  std::uint8_t parity;
  std::uint8_t byteSize;
  std::uint8_t stopBits;
};

class BuildCommDcb : public ::testing::TestWithParam<DcbCase> {};

TEST_P(BuildCommDcb, ParsesTheLineDefinition) {
  const DcbCase& c = GetParam();
  // Each text is parsed into a DCB filled with 0x00 and then one filled with 0xFF. NOPARITY and
  // ONESTOPBIT are 0, so with the zero fill alone a parser that never wrote those fields would
  // still pass.
  for (std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
    w16::DCB dcb;
    dcb.Id = 7;
    dcb.BaudRate = fill;
    dcb.Parity = dcb.ByteSize = dcb.StopBits = fill;
    ASSERT_EQ(w16::BuildCommDCB(c.text, dcb), c.result) << c.text;
    if (c.result != 0) continue;
    EXPECT_EQ(w16::baudRateOf(dcb.BaudRate), c.baud) << c.text;
    EXPECT_EQ(dcb.Parity, c.parity) << c.text;
    EXPECT_EQ(dcb.ByteSize, c.byteSize) << c.text;
    EXPECT_EQ(dcb.StopBits, c.stopBits) << c.text;
    EXPECT_EQ(dcb.Id, 7) << "the id is the caller's";
  }
}

// The refused texts each spoil one part: the device name, the rate, the parity letter, the data
// bits, or everything by being empty. GoogleTest needs unique, non-empty case names, so a new text
// must still differ after caseName has converted it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildCommDcb,
    ::testing::Values(DcbCase{"COM1:1200,o,8,1", 0, 1200, w16::ODDPARITY, 8, w16::ONESTOPBIT},
                      DcbCase{"COM12:19200,n,8,1", 0, 19200, w16::NOPARITY, 8, w16::ONESTOPBIT},
                      DcbCase{"com2: 9600, E, 7, 2", 0, 9600, w16::EVENPARITY, 7, w16::TWOSTOPBITS},
                      DcbCase{"96,n,8,1", 0, 9600, w16::NOPARITY, 8, w16::ONESTOPBIT},
                      DcbCase{"LPT1:1200,o,8,1", -1, 0, 0, 0, 0},
                      DcbCase{"COM1:fast,o,8,1", -1, 0, 0, 0, 0},
                      DcbCase{"COM1:1200,x,8,1", -1, 0, 0, 0, 0},
                      DcbCase{"COM1:1200,o,9,1", -1, 0, 0, 0, 0}, DcbCase{"", -1, 0, 0, 0, 0}),
    [](const auto& info) { return w16::testing::caseName(info.param.text); });

// A start bit, 8 data bits, the parity bit and 1 stop bit: 11 / 1200 s is 9166.7 µs, rounded to
// 9167, and 11 / 38400 s is 286.46 µs, rounded to 286. Data and stop bits are not set here, so the
// figures also rest on the defaults of a new DCB.
TEST(CharacterTime, ElevenBitsWithParity) {
  w16::DCB dcb;
  dcb.BaudRate = 1200;
  dcb.Parity = w16::ODDPARITY;
  EXPECT_EQ(w16::characterMicroseconds(dcb), 9167);
  dcb.BaudRate = w16::CBR_38400;
  EXPECT_EQ(w16::characterMicroseconds(dcb), 286);
}

// COM3 is a well-formed name that merely lacks its device link, while LPT1 and COM0 fail as names.
// Id 5 was never opened, and each call on it must report an error.
TEST(OpenComm, RefusesUnknownMissingAndBusyPorts) {
  w16::testing::TempRoot root;
  EXPECT_EQ(w16::OpenComm("LPT1", 500, 500), w16::IE_BADID);
  EXPECT_EQ(w16::OpenComm("COM0", 500, 500), w16::IE_BADID);
  EXPECT_EQ(w16::OpenComm("COM3", 500, 500), w16::IE_BADID) << "no dosdevices/com3";
  EXPECT_LT(w16::ReadComm(5, nullptr, 0), 0);
  EXPECT_EQ(w16::GetCommError(5, nullptr), w16::CE_MODE);
  EXPECT_LT(w16::CloseComm(5), 0);
}

// Replies with ten bytes after 20 ms, with error flags.
class TenBytePeer final : public w16::VirtualSerialPeer {
 public:
  // Runs within WriteComm, before the clock has moved, so sentAt is a time still to come: the
  // microsecond at which the last byte written will have left the line.
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t sentAt,
                                        const w16::SerialLineSettings& line) override {
    heardCount = bytes.size();
    heardAt = sentAt;
    characterTime = line.characterMicroseconds;
    // The delay of 20 is in milliseconds, unlike the microsecond times around it, and counts from
    // sentAt.
    return {{std::vector<std::uint8_t>(10, 0x42), 20, w16::CE_FRAME}};
  }
  // Stored as two digits, RTS first and then DTR, so "01" means RTS off and DTR on.
  void lineControl(bool rts, bool dtr) override {
    controls.push_back(std::to_string(rts) + std::to_string(dtr));
  }
  std::size_t heardCount = 0;
  std::int64_t heardAt = 0;
  std::int64_t characterTime = 0;
  std::vector<std::string> controls;
};

// Opens the port of `settings` ("COM1:1200,o,8,1") and sets its line; -1 when that fails.
int openLine(const char* settings) {
  const std::string port = std::string(settings).substr(0, std::string(settings).find(':'));
  const int id = w16::OpenComm(port, 500, 500);
  w16::DCB dcb;
  if (id < 0 || w16::BuildCommDCB(settings, dcb) != 0) return -1;
  // BuildCommDCB leaves the id alone and SetCommState finds the port by it, so it must be filled
  // in between the two.
  dcb.Id = id;
  return w16::SetCommState(dcb) == 0 ? id : -1;
}

class VirtualLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::setClock(std::make_unique<w16::VirtualClock>());
    id = openLine("COM1:1200,o,8,1");
    ASSERT_EQ(id, 0);
  }
  void TearDown() override { w16::CloseComm(id); }
  // Declared before `line`, which is built with it. Members are destroyed in reverse order, so the
  // line never outlives its peer.
  TenBytePeer peer;
  w16::VirtualSerialLine line{"COM1", peer};
  int id = -1;
};

// The request takes 15 × 9167 = 137505 µs and the reply starts 20 ms later, at 157505. Its nth
// byte is in at 157505 + n × 9167: the fourth at 194173 µs, and the tenth at 249175, in time for
// the last look at 300 ms.
TEST_F(VirtualLineTest, RepliesArriveByteByByteAtTheLineRate) {
  const std::vector<std::uint8_t> request(15, 0xFF);
  ASSERT_EQ(w16::WriteComm(id, request.data(), 15), 15);
  EXPECT_EQ(peer.heardCount, 15u);
  EXPECT_EQ(peer.heardAt, 15 * 9167) << "when the last request byte has left";
  w16::COMSTAT stat;
  EXPECT_EQ(w16::GetCommError(id, &stat), 0);
  EXPECT_EQ(stat.cbOutQue, 15) << "nothing has left yet";
  // Reply bytes from 137.5 + 20 ms, one per 9.167 ms: the fifth is in at 203.3 ms.
  std::uint8_t buffer[100];
  w16::clock().advanceTo(203);
  EXPECT_EQ(w16::GetCommError(id, &stat), 0);
  EXPECT_EQ(stat.cbInQue, 4);
  w16::clock().advanceTo(204);
  EXPECT_EQ(w16::GetCommError(id, &stat), 0);
  EXPECT_EQ(stat.cbOutQue, 0);
  EXPECT_EQ(stat.cbInQue, 5);
  EXPECT_EQ(w16::ReadComm(id, buffer, 3), 3);
  EXPECT_EQ(w16::ReadComm(id, buffer, 100), 2);
  EXPECT_EQ(w16::ReadComm(id, buffer, 100), 0);
  w16::clock().advanceTo(300);
  EXPECT_EQ(w16::ReadComm(id, buffer, 100), 5);
  EXPECT_EQ(w16::GetCommError(id, nullptr), w16::CE_FRAME) << "reported once the reply is in";
  EXPECT_EQ(w16::GetCommError(id, nullptr), 0) << "and then cleared";
}

TEST_F(VirtualLineTest, WaitingMovesTheVirtualClockToTheNextArrival) {
  const std::uint8_t byte = 0x01;
  w16::WriteComm(id, &byte, 1);
  EXPECT_EQ(w16::waitForCommInput(id, 1000), 1);
  // One byte out, the delay and one byte back make 38334 µs. The clock counts whole milliseconds,
  // so it stops at 39; at 38 the byte would not be in yet.
  EXPECT_EQ(w16::clock().now(), (9167 + 20000 + 9167 + 999) / 1000);
}

TEST_F(VirtualLineTest, ADrainLetsTheClockMoveUntilTheQueueHasLeft) {
  // 1 KiB at 1200 bit/s with odd parity: 1024 characters of 9.167 ms, 9387 ms in all.
  const std::vector<std::uint8_t> block(1024, 0x55);
  ASSERT_EQ(w16::WriteComm(id, block.data(), 1024), 1024);
  w16::COMSTAT stat;
  w16::GetCommError(id, &stat);
  EXPECT_EQ(stat.cbOutQue, 1024);
  // The wait takes far longer than the 1000 given and still returns 0: that figure is spare time
  // on top of what the queue needs on the line, not a limit for the whole drain.
  EXPECT_EQ(w16::drainCommOutput(id, 1000), 0);
  EXPECT_EQ(w16::clock().now(), (1024 * 9167 + 999) / 1000);
  w16::GetCommError(id, &stat);
  EXPECT_EQ(stat.cbOutQue, 0);
  EXPECT_EQ(w16::drainCommOutput(id, 1000), 0) << "an empty queue: no time passes";
  EXPECT_EQ(w16::clock().now(), 9388);
}

// Puts three bytes on the line by itself every 100 ms, at 100, 200, ...
class ChatterPeer final : public w16::VirtualSerialPeer {
 public:
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t>, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    return {};
  }
  // Gives the bursts with from < at <= to. The first is the next multiple of 100000 µs after
  // `from`, so 0 gives 100000 and 120000 gives 200000. Windows laid end to end therefore neither
  // lose a burst nor report one twice.
  std::vector<w16::LineBurst> traffic(std::int64_t from, std::int64_t to,
                                      const w16::SerialLineSettings&) override {
    asked.emplace_back(from, to);
    std::vector<w16::LineBurst> bursts;
    for (std::int64_t at = (from / 100000 + 1) * 100000; at <= to; at += 100000)
      bursts.push_back({at, {0x01, 0x02, 0x03}});
    return bursts;
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> asked;
};

// The peer's own bursts are asked for the time since the last look and arrive at the line rate,
// a burst still under way partly.
TEST(VirtualLine, APeersOwnTrafficArrivesAtTheLineRate) {
  w16::setClock(std::make_unique<w16::VirtualClock>());
  ChatterPeer peer;
  w16::VirtualSerialLine line{"COM1", peer};
  const int id = openLine("COM1:1200,o,8,1");
  ASSERT_EQ(id, 0);
  std::uint8_t buffer[100];
  w16::clock().advanceTo(120);  // the burst of 100 ms: bytes in at 109.2, 118.3, 127.5
  EXPECT_EQ(w16::ReadComm(id, buffer, 100), 2);
  w16::clock().advanceTo(350);
  EXPECT_EQ(w16::ReadComm(id, buffer, 100), 7) << "the last of 100 and those of 200 and 300";
  EXPECT_EQ(peer.asked,
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 120000}, {120000, 350000}}));
  w16::CloseComm(id);
}

// Takes nothing: its clear-to-send stays off.
class StalledPeer final : public w16::VirtualSerialPeer {
 public:
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t>, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    return {};
  }
  bool clearToSend() const override { return false; }
};

TEST(VirtualLine, ADrainOnTheRealClockEndsAtItsBoundWhenTheQueueNeverEmpties) {
  w16::setClock(std::make_unique<w16::RealClock>());
  StalledPeer peer;
  w16::VirtualSerialLine line("COM2", peer);
  const int id = openLine("COM2:38400,n,8,1");
  ASSERT_GE(id, 0);
  const std::vector<std::uint8_t> block(100, 0x55);
  ASSERT_EQ(w16::WriteComm(id, block.data(), 100), 100);
  // 100 characters of 260 µs would take 26 ms; with 200 ms to spare the wait ends at 226 ms.
  const w16::Milliseconds started = w16::clock().now();
  // A drain that gives up returns the number of bytes still queued, here all 100; a finished one
  // returns 0.
  EXPECT_EQ(w16::drainCommOutput(id, 200), 100);
  const w16::Milliseconds waited = w16::clock().now() - started;
  EXPECT_GE(waited, 226);
  EXPECT_LT(waited, 2000);
  w16::CloseComm(id);
  w16::setClock(std::make_unique<w16::VirtualClock>());
}

TEST_F(VirtualLineTest, EveryTransferAndLineChangeGoesToTheTranscript) {
  std::vector<std::string> lines;
  // Set after SetUp has opened the port, so the opening and first settings are not among the
  // expected lines. The sink refers to `lines` and must be removed before that goes out of scope.
  w16::transcript::setSink([&](std::string_view text) { lines.emplace_back(text); });
  w16::EscapeCommFunction(id, w16::SETDTR);
  w16::EscapeCommFunction(id, w16::SETRTS);
  const std::uint8_t request[] = {0x82, 0x00};
  w16::WriteComm(id, request, 2);
  w16::EscapeCommFunction(id, w16::CLRRTS);
  w16::clock().advanceTo(500);
  std::uint8_t buffer[4];
  w16::ReadComm(id, buffer, 4);
  w16::GetCommError(id, nullptr);
  w16::CloseComm(id);
  w16::transcript::setSink({});
  // Each line starts with the clock in milliseconds, right-aligned to eight places. 0x0008 is the
  // CE_FRAME that came with the peer's reply.
  const std::vector<std::string> expected = {"       0 serial COM1 DTR 1",
                                             "       0 serial COM1 RTS 1",
                                             "       0 serial COM1 write 82 00",
                                             "       0 serial COM1 RTS 0",
                                             "     500 serial COM1 read 42 42 42 42",
                                             "     500 serial COM1 errors 0x0008",
                                             "     500 serial COM1 close"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(peer.controls, (std::vector<std::string>{"01", "11", "01"}));
  // The test has closed the port itself; opening it again gives TearDown a valid id to close.
  id = w16::OpenComm("COM1", 500, 500);
}

// The host device path, on a pseudo-terminal pair made by the test.
class TermiosTest : public ::testing::Test {
 protected:
  // Both links lead to the one terminal, which lets a test reach the same device under two port
  // names. ensureRoot comes first because the links need the root's dosdevices directory to exist.
  void SetUp() override {
    w16::setClock(std::make_unique<w16::RealClock>());
    ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    char name[128];
    ASSERT_EQ(::ttyname_r(terminal, name, sizeof name), 0);
    ASSERT_TRUE(w16::ensureRoot());
    std::filesystem::create_symlink(name, w16::dosdevicesPath() / "com1");
    std::filesystem::create_symlink(name, w16::dosdevicesPath() / "com2");
  }
  void TearDown() override {
    ::close(terminal);
    ::close(master);
    w16::setClock(std::make_unique<w16::VirtualClock>());
  }
  w16::testing::TempRoot root;
  int master = -1;
  int terminal = -1;
};

TEST_F(TermiosTest, OpensWithOddParityAndMovesBytesBothWays) {
  const int id = w16::OpenComm("COM1", 500, 500);
  ASSERT_GE(id, 0);
  w16::DCB dcb;
  ASSERT_EQ(w16::BuildCommDCB("COM1:1200,o,8,1", dcb), 0);
  dcb.Id = id;
  EXPECT_TRUE(w16::detail::hostTermiosCalls().isPseudoTerminal(terminal));
  EXPECT_EQ(w16::SetCommState(dcb), 0) << "a pseudo-terminal without parity must not fail";
  EXPECT_EQ(w16::EscapeCommFunction(id, w16::SETRTS), 0) << "no modem lines: ignored";
  EXPECT_EQ(w16::OpenComm("COM2", 500, 500), w16::IE_OPEN)
      << "the same device through another link is busy";

  std::uint8_t buffer[64];
  EXPECT_EQ(w16::ReadComm(id, buffer, sizeof buffer), 0) << "nothing there: no blocking";
  // These are bytes that a terminal in text mode could alter: with parity marking on, for example,
  // a 0xFF is read back doubled. The same five bytes at the other end show that the port passes
  // raw data.
  const std::uint8_t reply[] = {0xFF, 0xFF, 0x06, 0x80, 0x00};
  ASSERT_EQ(::write(master, reply, sizeof reply), 5);
  EXPECT_EQ(w16::waitForCommInput(id, 2000), 5);
  EXPECT_EQ(w16::ReadComm(id, buffer, sizeof buffer), 5);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 5),
            std::vector<std::uint8_t>(reply, reply + 5));

  const std::uint8_t request[] = {0xFF, 0x02, 0x80, 0x00, 0x00, 0x82};
  EXPECT_EQ(w16::WriteComm(id, request, sizeof request), 6);
  pollfd waiting{master, POLLIN, 0};
  ASSERT_EQ(::poll(&waiting, 1, 2000), 1);
  EXPECT_EQ(::read(master, buffer, sizeof buffer), 6);
  EXPECT_EQ(buffer[5], 0x82);
  w16::COMSTAT stat;
  EXPECT_EQ(w16::GetCommError(id, &stat), 0);
  int exclusive = 0;
  // The exclusive flag belongs to the terminal device and not to one descriptor, so the test can
  // see through its own descriptor what OpenComm did.
  ASSERT_EQ(::ioctl(terminal, TIOCGEXCL, &exclusive), 0);
  EXPECT_NE(exclusive, 0) << "an open port is held for exclusive use";
  EXPECT_EQ(w16::CloseComm(id), 0);
  // The test keeps the terminal open as txsim does: the exclusive mode must end with the port,
  // or a user without root rights could not open it again (root passes the check anyway).
  ASSERT_EQ(::ioctl(terminal, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  const int again = w16::OpenComm("COM2", 500, 500);
  EXPECT_GE(again, 0) << "closing frees the device";
  w16::CloseComm(again);
}

// A device whose driver changes what it is given: the settings go to the test's terminal, and
// reading them back shows what `keeps` made of them.
class DeviceDouble final : public w16::detail::TermiosCalls {
 public:
  DeviceDouble(bool pseudoTerminal, std::function<void(termios&)> keeps, int refusal)
      : pseudoTerminal_(pseudoTerminal), keeps_(std::move(keeps)), refusal_(refusal) {}
  // Until the first change the real terminal answers. From then on the stored settings do, even
  // after a refusal, so a caller reading back sees what `keeps` left.
  int getAttributes(int descriptor, termios& settings) override {
    if (!set_) return ::tcgetattr(descriptor, &settings);
    settings = last_;
    return 0;
  }
  // The altered copy is stored before the refusal is looked at, so one case can both change the
  // settings and report an error. Only `refusal` decides the result: an errno value, or 0 for
  // success.
  int setAttributes(int descriptor, const termios& settings) override {
    last_ = settings;
    if (keeps_) keeps_(last_);
    set_ = true;
    (void)::tcsetattr(descriptor, TCSANOW, &last_);
    if (refusal_ == 0) return 0;
    errno = refusal_;
    return -1;
  }
  bool isPseudoTerminal(int) override { return pseudoTerminal_; }

 private:
  bool pseudoTerminal_;
  std::function<void(termios&)> keeps_;
  int refusal_;
  termios last_{};
  bool set_ = false;
};

// HART needs 8 data bits with odd parity: on a device that does not take them the opening
// fails and says why; only a pseudo-terminal, which carries no parity, may drop it.
TEST_F(TermiosTest, ALineThatDoesNotTakeItsSettingsFailsWithTheReason) {
  const auto dropParity = [](termios& t) { t.c_cflag &= ~(PARENB | PARODD); };
  // A device that reports success is still refused when the settings read back differ, and the
  // reason then names both the wanted and the kept line. An outright refusal names only the wanted
  // one.
  const struct {
    const char* name;
    bool pseudoTerminal;
    std::function<void(termios&)> keeps;
    int refusal;
    int result;
    const char* refused;  // the transcript's reason, or null
  } cases[] = {
      {"a pseudo-terminal drops parity", true, dropParity, EINVAL, 0, nullptr},
      {"a device that takes everything", false, nullptr, 0, 0, nullptr},
      {"a device drops parity", false, dropParity, 0, w16::IE_HARDWARE,
       "the device did not take 8 data bits, odd parity, 1 stop bit (it kept 8 data bits, no "
       "parity, 1 stop bit)"},
      {"a device refuses parity with EINVAL", false, dropParity, EINVAL, w16::IE_HARDWARE,
       "the device refused 8 data bits, odd parity, 1 stop bit"},
      {"a device keeps seven data bits", false,
       [](termios& t) { t.c_cflag = (t.c_cflag & ~CSIZE) | CS7; }, 0, w16::IE_HARDWARE,
       "the device did not take 8 data bits, odd parity, 1 stop bit (it kept 7 data bits, odd "
       "parity, 1 stop bit)"},
      {"a device adds a stop bit", false, [](termios& t) { t.c_cflag |= CSTOPB; }, 0,
       w16::IE_HARDWARE,
       "the device did not take 8 data bits, odd parity, 1 stop bit (it kept 8 data bits, odd "
       "parity, 2 stop bits)"},
  };
  for (const auto& c : cases) {
    // The port is opened before the double is put in, so OpenComm works on the real terminal and
    // only SetCommState meets the changed behaviour.
    const int id = w16::OpenComm("COM1", 500, 500);
    ASSERT_GE(id, 0) << c.name;
    DeviceDouble device(c.pseudoTerminal, c.keeps, c.refusal);
    w16::detail::setTermiosCalls(&device);
    std::vector<std::string> lines;
    w16::transcript::setSink([&](std::string_view line) { lines.emplace_back(line); });
    w16::DCB dcb;
    ASSERT_EQ(w16::BuildCommDCB("COM1:1200,o,8,1", dcb), 0);
    dcb.Id = id;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(w16::SetCommState(dcb), c.result) << c.name;
    const std::string said = ::testing::internal::GetCapturedStderr();
    w16::transcript::setSink({});
    // `device` and `lines` belong to this pass, so the double and the sink are both removed before
    // it ends, and CloseComm uses the real calls again.
    w16::detail::setTermiosCalls(nullptr);
    w16::CloseComm(id);
    ASSERT_FALSE(lines.empty()) << c.name;
    // Cuts off the time stamp, which on the real clock differs from run to run.
    const std::string last = lines.back().substr(lines.back().find("serial"));
    if (c.refused == nullptr) {
      EXPECT_EQ(last, "serial COM1 settings 1200,o,8,1") << c.name;
      EXPECT_EQ(said, "") << c.name;
    } else {
      EXPECT_EQ(last, std::string("serial COM1 settings refused: ") + c.refused) << c.name;
      EXPECT_EQ(said, std::string("w16: COM1: ") + c.refused + "\n") << c.name;
    }
  }
}

}  // namespace
