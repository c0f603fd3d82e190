// Frames taken apart for the log: the decoder over HART and MODBUS frames, the lines the log
// pane shows for a HART and a MODBUS read-out (golden files, W16_UPDATE_GOLDEN=1 writes them),
// and the capture file decoded by tshark with no malformed packet.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "kvtx/batch/batch_session.h"
#include "kvtx/batch/readout_run.h"
#include "kvtx/frames/frame_list_window.h"
#include "kvtx/frames/frame_stream.h"
#include "kvtx/link/frame_capture.h"
#include "kvtx/link/frame_decoder.h"
#include "kvtx/link/hart_frame.h"
#include "kvtx/link/link_context.h"
#include "kvtx/link/modbus_frame.h"
#include "kvtx/shell/frame_export.h"
#include "kvtx/shell/frame_text.h"
#include "kvtx/shell/log_pane.h"
#include "kvtx/shell/transmitter_config.h"
#include "kvtx/shell/transmitter_model.h"
#include "tests/kvtx/batch/batch_fixture.h"
#include "tests/support/golden_file.h"
#include "tests/support/peer.h"
#include "tests/support/temp_root.h"
#include "tools/txsim/identity.h"
#include "tools/txsim/simulator.h"
#include "w16/core/comm_virtual_line.h"
#include "w16/core/root.h"

namespace kvtx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Follows frames from raw bytes to what a user sees. Hand-written HART and MODBUS frames exercise
// the decoder, the splitter and the frame stream on their own. The LoggedReadout tests then run a
// whole read-out against a simulated transmitter, which fills the line log in linkState(), and
// turn that log into pane text or a capture file for tshark. The last test drives the built
// program with a script and counts the frames in the file it saved.
const Bytes kHartRequest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x01, 0x00, 0x83};
// The tests copy this reply and set its last byte with hartChecksum before they use it, so a
// change to the other bytes needs no new checksum here.
const Bytes kHartReply = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x80, 0x01, 0x07,
                          0x00, 0x00, 0x20, 0x41, 0xBC, 0x00, 0x00, 0x9B};
const Bytes kModbusRequest = {0x00, 0x03, 0x00, 0x47, 0x00, 0x01, 0x35, 0xCE};
const Bytes kModbusReply = {0x00, 0x03, 0x02, 0x00, 0x01, 0x44, 0x44};
// The same five bytes as kModbusReply with another CRC behind them, so a difference in the result
// comes from the CRC alone.
const Bytes kWrongCrcReply = {0x00, 0x03, 0x02, 0x00, 0x01, 0x12, 0x34};

TEST(FrameDecoder, AHartReplyWithItsStatusAndValues) {
  auto reply = kHartReply;
  reply.back() = hartChecksum(reply, reply.size() - 1);
  // The 17 bytes are 5 of preamble, 4 of header (delimiter, address, command, byte count), 2 of
  // status, 5 of data and the checksum. The byte count of 7 covers status and data, which is why
  // dataLength is 5.
  const auto frame = decodeFrame(reply, FrameProtocol::Hart, FrameRole::Reply);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->length, reply.size());
  EXPECT_EQ(frame->preamble, 5u);
  EXPECT_TRUE(frame->reply);
  EXPECT_EQ(frame->address, 0x80);
  EXPECT_EQ(frame->command, 1);
  EXPECT_EQ(frame->byteCount, 7u);
  EXPECT_EQ(frame->status1, 0);
  EXPECT_EQ(frame->dataLength, 5u);
  EXPECT_TRUE(frame->checksumOk);
  const auto values = frameValues(*frame, reply);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[1].field, FrameField::PrimaryValue);
  // The data is one unit byte, 0x20, and a big-endian IEEE float: 0x41BC0000 is 1.46875 * 16 =
  // 23.5. The unit comes first in the list, the value second.
  EXPECT_DOUBLE_EQ(values[1].value, 23.5);
  EXPECT_FALSE(decodeFrame(reply, FrameProtocol::Hart, FrameRole::Request)) << "a reply";
}

// Each case must fail for one reason. In the last one the checksum fits, as 0x42 ^ 0x80 ^ 0x01 ^
// 0x00 is 0xC3, so the delimiter alone makes it no frame. The MODBUS bytes at the end stop short
// of the eight a read request has.
TEST(FrameDecoder, WhatIsNoCompleteFrame) {
  const Bytes cases[] = {
      {},
      {0xFF},
      {0xFF, 0xFF, 0x02, 0x80, 0x01},              // no byte count yet
      {0xFF, 0xFF, 0x02, 0x80, 0x01, 0x03, 0x00},  // three data bytes announced
      {0xFF, 0xFF, 0x42, 0x80, 0x01, 0x00, 0xC3},  // no delimiter
  };
  for (const Bytes& bytes : cases)
    EXPECT_FALSE(decodeFrame(bytes, FrameProtocol::Hart, FrameRole::Either)) << bytes.size();
  EXPECT_FALSE(decodeFrame(Bytes{0x00, 0x03, 0x00}, FrameProtocol::Modbus, FrameRole::Request));
}

TEST(FrameDecoder, ModbusLayoutsByTheRoleAndTheCrc) {
  // MODBUS has no mark that tells a request from a reply. With FrameRole::Either the decoder has
  // to find the layout whose length and CRC fit the bytes.
  const auto request = decodeFrame(kModbusRequest, FrameProtocol::Modbus, FrameRole::Either);
  ASSERT_TRUE(request);
  EXPECT_FALSE(request->reply);
  EXPECT_TRUE(request->checksumOk);
  EXPECT_EQ(modbusCrc16(kModbusReply, 5), 0x4444);
  const auto decoded = decodeFrame(kModbusReply, FrameProtocol::Modbus, FrameRole::Either);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->reply);
  EXPECT_EQ(decoded->length, 7u);
  // A read reply carries the register words after its byte count; an odd last byte is no word.
  const Bytes registers = [] {
    // Five data bytes give the words 0B5A and 8000, and 7F is left over. The text counts 6 bytes
    // of data because the byte count itself is included.
    Bytes frame = {0x01, 0x03, 0x05, 0x0B, 0x5A, 0x80, 0x00, 0x7F, 0x00, 0x00};
    const std::uint16_t crc = modbusCrc16(frame, 8);
    // modbusCrc16 returns the byte that goes out first in the high half, so the high byte is
    // stored first, the same order in which 0x4444 and 0x1234 are compared here.
    frame[8] = static_cast<std::uint8_t>(crc >> 8);
    frame[9] = static_cast<std::uint8_t>(crc);
    return frame;
  }();
  const auto words = decodeFrame(registers, FrameProtocol::Modbus, FrameRole::Reply);
  ASSERT_TRUE(words);
  EXPECT_EQ(frameText(*words, registers),
            "MODBUS 3 Odczyt rejestrów | adres 1 | 6 B danych | bajtów 5, rejestry 0B5A 8000 | "
            "CRC poprawne");
  EXPECT_EQ(frameText(*decoded, kModbusReply),
            "MODBUS 3 Odczyt rejestrów | adres 0 | 3 B danych | bajtów 2, rejestry 0001 | CRC "
            "poprawne");
  // A wrong CRC: a frame of a known role all the same, with the verdict; heard, no frame.
  const auto wrong = decodeFrame(kWrongCrcReply, FrameProtocol::Modbus, FrameRole::Reply);
  ASSERT_TRUE(wrong);
  EXPECT_FALSE(wrong->checksumOk);
  EXPECT_EQ(wrong->checksum, 0x1234);
  EXPECT_EQ(wrong->expected, 0x4444);
  // Without a known role the CRC is the evidence that these bytes are a frame at all, so a
  // mismatch yields nothing instead of a frame with a bad verdict.
  EXPECT_FALSE(decodeFrame(kWrongCrcReply, FrameProtocol::Modbus, FrameRole::Either));
  // An exception reply sets the top bit of the function code, 0x03 | 0x80 = 0x83, and carries the
  // exception code, 2, in place of a byte count and data.
  const Bytes exception = {0x00, 0x83, 0x02, 0xC0, 0xF1};
  const auto failure = decodeFrame(exception, FrameProtocol::Modbus, FrameRole::Reply);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->exception, 2);
}

TEST(FrameDecoder, AStreamHeardOnTheLineIsSplitIntoItsFrames) {
  Bytes stream = {0x12, 0x34};  // noise
  stream.insert(stream.end(), kHartRequest.begin(), kHartRequest.end());
  auto reply = kHartReply;
  reply.back() = hartChecksum(reply, reply.size() - 1);
  stream.insert(stream.end(), reply.begin(), reply.end());
  stream.insert(stream.end(), {0xFF, 0xFF, 0xFF, 0x02});  // the start of another
  const SplitStream split = splitFrames(stream, FrameProtocol::Hart);
  // The stream has 33 bytes: 2 of noise, a request of 10, a reply of 17 and 4 of an unfinished
  // frame. The frames start at 2 and 12, and rest is 29, where the next read has to go on. Those
  // last 4 bytes are not counted as noise.
  ASSERT_EQ(split.frames.size(), 2u);
  EXPECT_EQ(split.frames[0].first, 2u);
  EXPECT_EQ(split.frames[1].first, 2u + kHartRequest.size());
  EXPECT_EQ(split.noise, 2u);
  EXPECT_EQ(split.rest, stream.size() - 4);
}

// The frame list of the line monitor: a frame read in two parts is one frame, what others say on
// the line is a request or a reply by its layout, noise between frames goes.
TEST(FrameStreamTest, FramesHeardInPartsAndInBothRoles) {
  FrameStream stream;
  int changes = 0;
  stream.setChangeObserver([&] { ++changes; });
  auto reply = kHartReply;
  reply.back() = hartChecksum(reply, reply.size() - 1);
  Bytes heard = {0x00, 0x41};
  heard.insert(heard.end(), kHartRequest.begin(), kHartRequest.end());
  // Cuts the reply right after its byte count: the header says 7 more bytes and a checksum follow,
  // so the stream must keep the 9 bytes until the next add.
  heard.insert(heard.end(), reply.begin(), reply.begin() + 9);
  LineLog log;
  w16::setClock(std::make_unique<w16::VirtualClock>());
  log.append(LineDirection::Received, LinkMode::Hart, heard);
  stream.add(log.entries().back(), log.bytesOf(log.entries().back()));
  ASSERT_EQ(stream.frames().size(), 1u);
  // The log entry says Received, as the monitor only listens, but the layout is a request's, so
  // the frame counts as Transmitted. The text still shows RX for how it was heard.
  EXPECT_EQ(stream.frames()[0].frame.direction, LineDirection::Transmitted) << "a master's request";
  EXPECT_EQ(stream.frames()[0].text,
            "RX  HART 1 Odczyt PV | adres 0x80 | 0 B danych | suma kontrolna poprawna");
  w16::clock().advanceTo(200);
  log.append(LineDirection::Received, LinkMode::Hart, Bytes(reply.begin() + 9, reply.end()));
  stream.add(log.entries().back(), log.bytesOf(log.entries().back()));
  ASSERT_EQ(stream.frames().size(), 2u);
  EXPECT_EQ(stream.frames()[1].frame.direction, LineDirection::Received);
  // The finished frame carries the time of the part that completed it, 200 ms, and its stored
  // bytes start at the delimiter, without the 5 of preamble.
  EXPECT_EQ(stream.frames()[1].frame.time, 200);
  EXPECT_EQ(stream.frames()[1].frame.bytes, Bytes(reply.begin() + 5, reply.end()));
  // Two adds that each completed one frame gave one notice each; this is checked before clear().
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(frameListLines(stream)[1].substr(0, 11), "    0.2 s  ");
  stream.clear();
  EXPECT_TRUE(stream.frames().empty());
}

class LoggedReadout : public testing::BatchTest {
 protected:
  // The simulator and its line live only for this call, the line declared last so that it goes
  // first. The log stays in linkState(), and a later call can attach another transmitter to COM1.
  // A failed ASSERT here leaves this helper, not the test that called it.
  void readOut(BatchOptions options, txsim::SimulatorOptions transmitter) {
    txsim::Simulator simulator(transmitter);
    w16::VirtualSerialLine line("COM1", simulator);
    ASSERT_TRUE(read(options).complete);
  }
  std::string lines() const {
    std::string text;
    for (const std::string& line : decodedLogLines(linkState().lineLog)) text += line + "\n";
    return text;
  }
  // tshark's one-line summaries of the capture, with an error of its own for a malformed packet.
  std::string tshark(const std::string& extra) {
    // Each call writes the file anew from the current log, so a test can ask for several views of
    // one read-out. The -d option makes tshark take UDP port 502 as MODBUS RTU. If tshark cannot
    // run, the output is empty and the searches for a protocol name fail.
    const auto file = root.path() / "frames.pcap";
    EXPECT_TRUE(writeCapture(file.string(), capturedFrames(linkState().lineLog)));
    const std::string command =
        "tshark -n -r '" + file.string() + "' -d udp.port==502,mbrtu " + extra + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
      ::pclose(pipe);
    }
    return output;
  }
};

txsim::SimulatorOptions model(std::string_view name) { return testing::transmitterOf(name); }

TEST_F(LoggedReadout, TheLogPaneDecodesAHartReadOut) {
  readOut({}, model("KVTX-22"));
  w16::testing::expectGoldenText("hart_readout", lines());
  // Below the columns, one line each, in black.
  const auto texts = decodedPaneTexts(linkState().lineLog, 500);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].y, 500);
  EXPECT_EQ(texts[1].y, 500 + kLogLineHeight);
}

TEST_F(LoggedReadout, TheLogPaneDecodesAModbusReadOut) {
  readOut({.mode = LinkMode::Rs485, .baudIndex = 3}, model("KVTX-21-U"));
  w16::testing::expectGoldenText("modbus_readout", lines());
}

TEST_F(LoggedReadout, TsharkDecodesTheCaptureOfBothWithoutAMalformedPacket) {
  if (std::system("command -v tshark >/dev/null") != 0) {
    W16_PEER_MISSING() << "tshark missing: install the Debian package tshark";
  }
  readOut({}, model("KVTX-22"));
  const std::string hart = tshark("");
  EXPECT_NE(hart.find("HART_IP"), std::string::npos) << hart;
  EXPECT_EQ(hart.find("Malformed"), std::string::npos) << hart;
  // One line per packet: five commands, each as a request and a reply, make 10. The command list
  // below shows each number twice for the same reason.
  EXPECT_EQ(std::count(hart.begin(), hart.end(), '\n'), 10) << hart;
  const std::string commands = tshark("-T fields -e hart_ip.pt.command");
  EXPECT_EQ(commands, "0\n0\n147\n147\n15\n15\n200\n200\n201\n201\n");

  // Empties the log along with the rest of the link state; otherwise the HART frames would be in
  // the second capture too.
  linkState() = LinkState{};
  readOut({.mode = LinkMode::Rs485, .baudIndex = 3}, model("KVTX-21-U"));
  const std::string modbus = tshark("-o mbrtu.crc_verification:TRUE");
  EXPECT_NE(modbus.find("Modbus RTU"), std::string::npos) << modbus;
  EXPECT_EQ(modbus.find("Malformed"), std::string::npos) << modbus;
  const std::string functions =
      tshark("-o mbrtu.crc_verification:TRUE -T fields -e mbrtu.crc16.status -e modbus.func_code");
  // Four requests with their replies, all function 3. The leading 1 is tshark's status for a good
  // CRC, which it works out because crc_verification is switched on.
  EXPECT_EQ(functions, "1\t3\n1\t3\n1\t3\n1\t3\n1\t3\n1\t3\n1\t3\n1\t3\n");
}

// As a user does it: the holder of the log code releases the right button over the log pane and
// saves the read-out's frames; the file holds the ten frames of the HART read-out.
TEST(LogPaneExport, TheRightButtonSavesTheConnectionsFrames) {
  if (std::system("command -v tshark >/dev/null") != 0) {
    W16_PEER_MISSING() << "tshark missing: install the Debian package tshark";
  }
  w16::testing::TempRoot root;
  const auto windows = root.driveC() / "WINDOWS";
  std::filesystem::create_directories(windows);
  // The stream is a temporary, so the file is written and closed at the end of the statement,
  // before the program starts. The script below types the code set under [SERWIS].
  std::ofstream(windows / "KVTX.INI")
      << "[COM]\r\nCOM=0\r\n[PASSWORD]\r\nP0=1\r\nP1=a\r\nP2=b\r\nP3=c\r\n"
         "[SERWIS]\r\nKOD=s\r\nLOG=s\r\n";
  // The script waits for the read-out to show Koniec before it closes the dialog, so the log is
  // complete when the right button saves it. C: is the root's driveC(), where the file is looked
  // for afterwards.
  std::ofstream(root.path() / "script.ui")
      << "type 116/101 \"s\"\nclick 116/1\nwait 6000\nexpect 113/143 \"Koniec\"\nclick 1\n"
         "mouse main/59664 right 10 10\ntype 1536/1152 \"C:\\\\RAMKI.PCAP\"\nclick 1536/1\n"
         "menu 57665\n";
  const std::string run = "W16_UI=headless W16_UI_SCRIPT='" + (root.path() / "script.ui").string() +
                          "' '" W16_BINARY_DIR
                          "/kvtx/kvtx' --demo --steady --model KVTX-22 --root '" +
                          root.path().string() + "' >/dev/null 2>&1";
  ASSERT_EQ(WEXITSTATUS(std::system(run.c_str())), 0);
  const auto capture = root.driveC() / "RAMKI.PCAP";
  ASSERT_TRUE(std::filesystem::exists(capture));
  // tshark prints a line per packet, so the line count is the frame count. fgets keeps the line
  // break, hence the comparison with "10\n".
  const std::string count = "tshark -r '" + capture.string() + "' 2>/dev/null | wc -l";
  std::string lines;
  if (FILE* pipe = ::popen(count.c_str(), "r")) {
    char buffer[64] = {};
    if (std::fgets(buffer, sizeof buffer, pipe)) lines = buffer;
    ::pclose(pipe);
  }
  EXPECT_EQ(lines, "10\n");
}

}  // namespace
}  // namespace kvtx
