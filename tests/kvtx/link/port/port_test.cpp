/*
 * Exercises LinkContext on a virtual COM1, where a scripted peer answers and readLater moves a
 * virtual clock. The state and settings of the fixture are shared with the link: a test fills the
 * settings, opens the port, writes from state.frameBuffer and finds the reply and the log in the
 * same state. A reply needs time to arrive, so the clock has to advance between writing and
 * reading. The order of line changes is checked through a transcript sink, and the text, preamble,
 * log and error helpers are tested without a port.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "kvtx/link/link_context.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_root.h"
#include "w16/core/comm.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/transcript.h"

namespace kvtx {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string hex(std::span<const std::uint8_t> bytes) {
  return w16::transcript::hexBytes(bytes.data(), bytes.size());
}

// Answers each write with the next scripted reply, at once.
class ScriptedPeer final : public w16::VirtualSerialPeer {
 public:
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t,
                                        const w16::SerialLineSettings& line) override {
    // The span only borrows the bytes of the write, so they are copied for the test to look at
    // later.
    heard.emplace_back(bytes.begin(), bytes.end());
    lastLine = line;
    std::vector<w16::SerialReply> result;
    // With the script used up, or none given, the write is recorded but stays unanswered.
    if (!replies.empty()) {
      result.push_back({replies.front(), 0, 0});
      replies.pop_front();
    }
    return result;
  }
  std::deque<Bytes> replies;
  std::vector<Bytes> heard;
  w16::SerialLineSettings lastLine;
};

class PortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::setClock(std::make_unique<w16::VirtualClock>());
    // The index counts from 0, so this is COM1, the name the virtual line is registered under.
    settings.portIndex = 0;
  }
  void TearDown() override {
    // closePort clears portOpen, so a test that has closed the port itself does not get a second
    // closing sequence here.
    if (state.portOpen) link.closePort();
  }
  // Marks the port as open after openPort has succeeded; TearDown relies on that flag to close it.
  bool open() {
    if (!link.openPort()) return false;
    state.portOpen = true;
    return true;
  }
  // The reply arrives one character time per byte later; the test looks after 1 s.
  int readLater() {
    // One second is ample: 14 bytes of 11 bits (start, 8 data, parity, stop) take about 128 ms at
    // 1200 baud.
    w16::clock().advanceTo(w16::clock().now() + 1000);
    return link.readFrame(100);
  }
  // The order of these members matters: the link is built from state and settings, and the line
  // from the peer, so those come first and are destroyed last.
  LinkState state;
  LinkSettings settings;
  LinkContext link{w16CommDriver(), state, settings};
  ScriptedPeer peer;
  w16::VirtualSerialLine line{"COM1", peer};
};

struct SettingsCase {
  int portIndex;
  LinkMode mode;
  int baudIndex;
  ParityChoice parity;
  const char* text;
};

class SettingsString : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsString, DeviceBaudAndParity) {
  const SettingsCase& c = GetParam();
  LinkSettings settings;
  settings.mode = c.mode;
  settings.baudIndex = static_cast<std::int16_t>(c.baudIndex);
  settings.parity = c.parity;
  EXPECT_EQ(commSettingsString(c.portIndex, settings), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsString,
    ::testing::Values(SettingsCase{0, LinkMode::Hart, 0, ParityChoice::Odd, "COM1:1200,o,8,1"},
                      SettingsCase{11, LinkMode::Rs485, 2, ParityChoice::None, "COM12:9600,n,8,1"},
                      SettingsCase{3, LinkMode::Rs485, 3, ParityChoice::Odd, "COM4:19200,o,8,1"},
                      // The string cannot name 38400: openPort puts the rate into the DCB.
                      SettingsCase{3, LinkMode::Rs485, 4, ParityChoice::Odd, "COM4:19200,o,8,1"},
                      // No port chosen: COM2, with the chosen line.
                      SettingsCase{-1, LinkMode::Hart, 0, ParityChoice::Odd, "COM2:1200,o,8,1"},
                      SettingsCase{12, LinkMode::Rs485, 1, ParityChoice::None, "COM2:4800,n,8,1"}),
    [](const auto& info) {
      // The baud index keeps the names unique: indexes 3 and 4 give the same settings string, and
      // gtest refuses two cases of one name.
      return w16::testing::caseName(std::string(info.param.text) + " baud index " +
                                    std::to_string(info.param.baudIndex));
    });

TEST_F(PortTest, OpensWithTheLineOfTheSettings) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 4;
  ASSERT_TRUE(open());
  w16::DCB dcb;
  ASSERT_EQ(w16::GetCommState(state.commId, dcb), 0);
  EXPECT_EQ(dcb.BaudRate, w16::CBR_38400);
  EXPECT_EQ(dcb.Parity, w16::ODDPARITY);
  EXPECT_TRUE(dcb.fRtsDisable);
  EXPECT_FALSE(dcb.fDtrDisable);
  EXPECT_FALSE(dcb.fDtrflow);
  // The peer learns the line settings with a write, so one byte has to go out before lastLine can
  // be compared.
  link.writeFrame(1);
  EXPECT_EQ(peer.lastLine.baudRate, 38400u);
}

TEST_F(PortTest, AMissingOrBusyPortDoesNotOpen) {
  w16::testing::TempRoot root;
  settings.portIndex = 2;
  EXPECT_FALSE(link.openPort()) << "COM3 has no link in the root";
  settings.portIndex = 0;
  ASSERT_TRUE(open());
  EXPECT_FALSE(link.openPort()) << "COM1 is already open";
}

TEST_F(PortTest, ClosingSequenceWritesTheClosingByteAndFreesThePort) {
  std::vector<std::string> lines;
  // Cuts the first nine characters of a transcript line, so the comparison starts at "serial".
  w16::transcript::setSink([&](std::string_view text) { lines.emplace_back(text.substr(9)); });
  ASSERT_TRUE(open());
  link.closePort();
  // The sink refers to the local vector, so it is removed before the port is opened again and
  // TearDown closes it after the vector is gone.
  w16::transcript::setSink({});
  EXPECT_FALSE(state.portOpen);
  const std::vector<std::string> expected = {
      "serial COM1 open",  "serial COM1 DTR 1", "serial COM1 settings 1200,o,8,1",
      "serial COM1 RTS 0", "serial COM1 DTR 1", "serial COM1 write FF",
      "serial COM1 RTS 0", "serial COM1 close"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(open()) << "the port is free again";
}

TEST_F(PortTest, RtsFollowsTheMode) {
  std::vector<std::string> lines;
  ASSERT_TRUE(open());
  // Installed after the opening, whose own RTS line would otherwise come first in the list.
  w16::transcript::setSink([&](std::string_view text) { lines.emplace_back(text.substr(9)); });
  for (const LinkMode mode : {LinkMode::Hart, LinkMode::Rs485}) {
    // The port stays open: the link looks at the mode at each turn, so a change takes effect
    // without reopening.
    settings.mode = mode;
    for (const LinePolarity polarity :
         {LinePolarity::ByMode, LinePolarity::Hart, LinePolarity::Reversed}) {
      // Reversed is the opposite of ByMode, not of Hart. Transmitting in HART raises RTS by mode
      // and drops it reversed; in RS485 it is the other way round, while the Hart polarity raises
      // it in both.
      link.setLineDirection(LineTurn::Transmit, polarity);
      link.setLineDirection(LineTurn::Receive, polarity);
    }
  }
  w16::transcript::setSink({});
  // HART: its own polarity, HART's, the reversed one; RS485 the same three.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "serial COM1 RTS 1", "serial COM1 RTS 0", "serial COM1 RTS 1",
                       "serial COM1 RTS 0", "serial COM1 RTS 0", "serial COM1 RTS 1",
                       "serial COM1 RTS 0", "serial COM1 RTS 1", "serial COM1 RTS 1",
                       "serial COM1 RTS 0", "serial COM1 RTS 1", "serial COM1 RTS 0"}));
}

struct PreambleCase {
  const char* name;
  Bytes read;
  Bytes expected;
};

class PreambleNormalisation : public ::testing::TestWithParam<PreambleCase> {};

TEST_P(PreambleNormalisation, DelimiterEndsAtOffsetSix) {
  const PreambleCase& c = GetParam();
  FrameBuffer buffer;
  // A filler found in none of the cases, so a count that is too large shows up as AA in the
  // compared text.
  buffer.fill(0xAA);
  std::copy(c.read.begin(), c.read.end(), buffer.begin());
  const std::size_t count = normaliseHartPreamble(buffer, c.read.size());
  EXPECT_EQ(hex(std::span<const std::uint8_t>(buffer.data(), count)), hex(c.expected));
}

const Bytes kBody = {0x06, 0x80, 0x00, 0x0E, 0x00, 0x00};

Bytes preamble(std::size_t count) {
  Bytes bytes(count, 0xFF);
  bytes.insert(bytes.end(), kBody.begin(), kBody.end());
  return bytes;
}

// Five or more leading FF bytes become six, fewer are left alone. Eight shrink 14 bytes to 12,
// five grow 11 to 12, and four stay at 10 bytes. A frame that does not begin with FF passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, PreambleNormalisation,
                         ::testing::Values(PreambleCase{"eight", preamble(8), preamble(6)},
                                           PreambleCase{"seven", preamble(7), preamble(6)},
                                           PreambleCase{"six", preamble(6), preamble(6)},
                                           PreambleCase{"five", preamble(5), preamble(6)},
                                           PreambleCase{"four", preamble(4), preamble(4)},
                                           PreambleCase{"modbus",
                                                        {0x01, 0x03, 0x02, 0x00, 0x05, 0x78, 0x47},
                                                        {0x01, 0x03, 0x02, 0x00, 0x05, 0x78, 0x47}},
                                           PreambleCase{"onlyPreamble", Bytes(9, 0xFF),
                                                        Bytes(6, 0xFF)},
                                           PreambleCase{"short", Bytes(3, 0xFF), Bytes(3, 0xFF)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five FF bytes call for a sixth, but there is no room to grow: the rest moves up by one, the last
// byte drops out and the count stays the buffer's size.
TEST(PreambleNormalisation, AFullBufferWithFiveKeepsItsSize) {
  FrameBuffer buffer;
  buffer.fill(0x11);
  std::fill_n(buffer.begin(), 5, 0xFF);
  EXPECT_EQ(normaliseHartPreamble(buffer, buffer.size()), buffer.size());
  EXPECT_EQ(buffer[5], 0xFF);
  EXPECT_EQ(buffer[6], 0x11);
}

TEST_F(PortTest, ReadFrameLogsAndNormalises) {
  peer.replies.push_back(preamble(8));
  ASSERT_TRUE(open());
  state.lineLog.clear();
  state.frameBuffer.fill(0xFF);
  link.writeFrame(3);
  // The clock has not moved since the write. This empty read leaves no log entry either, as the
  // expected bytes hold a single 0x52.
  EXPECT_EQ(link.readFrame(100), 0) << "nothing has arrived yet";
  // The 14 bytes on the line lose two of their eight FF bytes.
  EXPECT_EQ(readLater(), 12);
  EXPECT_EQ(state.frameBuffer[6], 0x06);
  // Logged as read, before the normalisation.
  Bytes expected = {0x54, 0xFF, 0xFF, 0xFF, 0x52};
  const Bytes reply = preamble(8);
  expected.insert(expected.end(), reply.begin(), reply.end());
  EXPECT_EQ(hex(state.lineLog.bytes()), hex(expected));
}

// The six FF bytes after the direction byte exist in the log alone: they are neither sent nor
// counted by readFrame. A HART entry has none; its FF bytes belong to the frame.
TEST_F(PortTest, Rs485EntriesCarrySixFillers) {
  settings.mode = LinkMode::Rs485;
  peer.replies.push_back({0x01, 0x06});
  ASSERT_TRUE(open());
  state.lineLog.clear();
  state.frameBuffer[0] = 0x01;
  state.frameBuffer[1] = 0x03;
  link.writeFrame(2);
  EXPECT_EQ(peer.heard.back(), (Bytes{0x01, 0x03})) << "no preamble goes on the line";
  ASSERT_EQ(readLater(), 2);
  EXPECT_EQ(hex(state.lineLog.bytes()), "54 FF FF FF FF FF FF 01 03 52 FF FF FF FF FF FF 01 06");
}

// An entry is a direction byte and the frame, here 16 bytes. From 4090 it would end at 4106, past
// the 4096 bytes of the log, so it starts again at 0; from 4080 it ends exactly at 4096.
TEST(LineLog, RestartsWhenAnEntryDoesNotFit) {
  LineLog log;
  const Bytes frame(15, 0x42);
  log.setFill(4090);
  log.append(LineDirection::Transmitted, LinkMode::Hart, frame);
  EXPECT_EQ(log.fill(), 16);
  EXPECT_EQ(log.bytes()[0], 0x54);
  log.setFill(4080);
  log.append(LineDirection::Received, LinkMode::Hart, frame);
  EXPECT_EQ(log.fill(), 4096) << "an entry that just fits stays at the end";
  log.append(LineDirection::Received, LinkMode::Rs485, Bytes(5000, 1));
  EXPECT_EQ(log.fill(), 4096) << "an entry longer than the log is cut, not overflowed";
}

// The order is that of the table, not of the bits: CE_BREAK (0x0010) comes before CE_OVERRUN
// (0x0002). The comma and the spaces follow the last name too.
TEST(CommErrorText, FlagNamesInTheFixedOrder) {
  EXPECT_EQ(commErrorFlagText(0x0012),
            "Error CE_BREAK,              Error CE_OVERRUN,              ");
  EXPECT_EQ(commErrorFlagText(0x8408),
            "Error CE_FRAME,              Error CE_IOE,              Error CE_MODE,              ");
  EXPECT_EQ(commErrorFlagText(0x0800), "") << "bits outside the table add nothing";
}

// 0x1085 is 0x1000 + 0x0080 + 0x0004 + 0x0001, so the callback runs four times, with the bare name
// and no padding.
TEST(CommErrorBoxes, OneBoxPerFlagInOrder) {
  std::vector<std::string> boxes;
  commErrorBoxes(0x1085, [&](std::string_view text) { boxes.emplace_back(text); });
  EXPECT_EQ(boxes, (std::vector<std::string>{"Error CE_OOP", "Error CERLSDTO", "Error CE_RXOVER",
                                             "Error CE_RXPARITY"}));
}

}  // namespace
}  // namespace kvtx
