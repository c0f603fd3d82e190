// Dialog 125 on the virtual line: listening to another master's traffic, the line test, the
// readings' texts, what stops it, and the bound on the text through an hour of traffic. Whole
// transcripts are compared with the golden files beside this test (W16_UPDATE_GOLDEN=1 writes
// them).
#include "kvtx/operations/line_monitor_dialog.h"

#include <algorithm>

#include "tests/kvtx/operations/support/operation_fixture.h"
#include "tests/support/case_name.h"
#include "w16/core/transcript.h"

namespace kvtx {
namespace {

using testing::OperationTest;
constexpr int k125 = 125;

// Answers whatever it hears with `first` 20 ms after it and with `second` 200 ms after it: two
// readings of the monitor, 200 ms apart.
class TwoReadingsPeer final : public w16::VirtualSerialPeer {
 public:
  std::vector<std::uint8_t> first{0x41, 0x42, 0x43};
  std::vector<std::uint8_t> second{0x01, 0x02, 0x03, 0x04};
  std::vector<std::vector<std::uint8_t>> heard;
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    heard.emplace_back(bytes.begin(), bytes.end());
    if (bytes.size() == 1) return {};  // the closing byte
    return {{first, 20, 0}, {second, 200, 0}};
  }
};

class LineMonitor : public OperationTest {
 protected:
  int run(const std::string& script) {
    useScript(script);
    LineMonitorDialog dialog(nullptr, link);
    return dialog.runModal();
  }
};

// Another master polls the transmitter every second: the monitor shows its requests and the
// answers (with six preamble bytes, as readFrame leaves them), each reading's count; Stop, the
// letter A typed at the end goes out after six 0xFF, and listening goes on.
TEST_F(LineMonitor, ListensToAnotherMasterAndSendsALineTest) {
  txsim::SimulatorOptions options;
  options.otherMaster.period = 1000;
  txsim::Simulator transmitter(options);
  usePeer(transmitter);
  run("wait 2400\nclick 144\nexpect 144 \"Start\"\nwait 200\n"
      "type 130 \"" +
      std::string(LineMonitorDialog::appendBytes(
          "", std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x01, 0x00,
                                        0x03})) +
      "A\"\nwait 1000\nclick 1\n");
  expectGolden("other_master_and_line_test");
  EXPECT_EQ(writes(), (std::vector<std::string>{"FF FF FF FF FF FF 41", "FF"}));
  EXPECT_EQ(
      linesOf({"serial COM1 RTS"}),
      (std::vector<std::string>{at(0, "serial COM1 RTS 0"), at(0, "serial COM1 RTS 0"),
                                at(2600, "serial COM1 RTS 1"), at(2710, "serial COM1 RTS 0")}))
      << "receive at opening, transmit for the test, receive 100 ms after it; none at the end";
}

// Two readings of 3 and 4 bytes, none of them zero, append 35 characters.
TEST_F(LineMonitor, ReadingsOfThreeAndFourBytesAppendThirtyFiveCharacters) {
  TwoReadingsPeer peer;
  usePeer(peer);
  run("wait 600\nclick 144\ntype 130 \"x\"\nwait 700\nclick 144\nclick 1\n");
  ASSERT_EQ(peer.heard.size(), 2u);
  EXPECT_EQ(peer.heard[0], (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}));
  const auto texts = textsOf(k125, 130);
  ASSERT_EQ(texts.size(), 3u) << "the typed x, then one text per reading";
  EXPECT_EQ(texts[1], "x0x41,0x42,0x43,");
  EXPECT_EQ(texts[2], "x0x41,0x42,0x43,0x01,0x02,0x03,0x04,");
  EXPECT_EQ(texts[2].size() - texts[0].size(), 35u);
  EXPECT_EQ(
      textsOf(k125, 143),
      (std::vector<std::string>{"Inicjalizacja portu ", "\\r\\nIlość RX: 0.", "\\r\\nIlość RX: 3.",
                                "\\r\\nIlość RX: 4.", "\\r\\nIlość RX: 0."}));
}

// A quiet line leaves the text as it is; stopping and deleting all text sends nothing.
TEST_F(LineMonitor, AQuietLineAndAnEmptiedTextSendNothing) {
  TwoReadingsPeer peer;
  usePeer(peer);
  run("wait 1500\nclick 144\ntype 130 \"\"\nwait 500\nclick 1\n");
  EXPECT_TRUE(textsOf(k125, 130).empty());
  EXPECT_EQ(lastTextOf(k125, 143), "\\r\\nIlość RX: 0.");
  EXPECT_EQ(writes(), (std::vector<std::string>{"FF"})) << "only the closing byte";
  EXPECT_EQ(linesOf({"timer set 125 1 200ms"}).size(), 5u) << "readings at 500 ... 1300";
}

// Start after Stop listens again 10 ms later; changes while listening are ignored.
TEST_F(LineMonitor, StartListensAgainAndTypingWhileListeningSendsNothing) {
  TwoReadingsPeer peer;
  usePeer(peer);
  run("wait 700\ntype 130 \"B\"\nclick 144\nwait 300\nclick 144\nexpect 144 \"Stop\"\nwait "
      "50\nclick 1\n");
  EXPECT_TRUE(peer.heard.size() == 1u && peer.heard[0].size() == 1u) << "the closing byte only";
  EXPECT_EQ(linesOf({"timer set 125 1 10ms"}),
            (std::vector<std::string>{at(1000, "timer set 125 1 10ms")}));
  EXPECT_EQ(lastTextOf(k125, 130), "") << "the listening shows its own text again";
}

// An hour of another master's traffic every second: the text never passes its bound and always
// ends with the newest bytes.
TEST_F(LineMonitor, TheTextStaysWithinItsBoundThroughAnHour) {
  txsim::SimulatorOptions options;
  options.otherMaster.period = 1000;
  txsim::Simulator transmitter(options);
  usePeer(transmitter);
  std::size_t longest = 0;
  std::size_t texts = 0;
  std::string last;
  const std::string prefix = "text 125/130 \"";
  w16::transcript::setSink([&](std::string_view line) {
    if (line.substr(9, prefix.size()) != prefix) return;
    ++texts;
    last = std::string(line.substr(9 + prefix.size(), line.size() - 10 - prefix.size()));
    longest = std::max(longest, last.size());
  });
  run("wait 3600000\nclick 1\n");
  EXPECT_GE(texts, 7000u) << "two readings a second";
  EXPECT_LE(longest, LineMonitorDialog::kTextLimit);
  EXPECT_GT(longest, LineMonitorDialog::kTextLimit - 5) << "the bound was reached";
  EXPECT_TRUE(last.ends_with("0x41,0xc8,00,00,0xa9,")) << "the newest answer at the end";
  EXPECT_TRUE(last.starts_with("0x") || last.starts_with("00,")) << "a whole byte first";
}

TEST_F(LineMonitor, APortThatWillNotOpenIsShownAndTypingSendsNothing) {
  settings.portIndex = 4;  // COM5: nothing there
  run("type 130 \"Bład w otwarciu portuA\"\nclick 1\n");
  EXPECT_EQ(textsOf(k125, 130).front(), "Bład w otwarciu portu");
  EXPECT_TRUE(linesOf({"serial COM5 write", "serial COM5 close"}).empty());
}

// On an RS485 line RTS is raised to receive at opening and lowered for the line test.
TEST_F(LineMonitor, Rs485PolarityAndAnotherMastersModbusPolling) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 3;
  txsim::SimulatorOptions options;
  options.otherMaster = {.period = 1000, .modbus = true};
  txsim::Simulator transmitter(options);
  usePeer(transmitter);
  run("wait 1300\nclick 144\ntype 130 \"Z\"\nwait 500\nclick 1\n");
  EXPECT_EQ(
      linesOf({"serial COM1 RTS"}),
      (std::vector<std::string>{at(0, "serial COM1 RTS 0"), at(0, "serial COM1 RTS 1"),
                                at(1300, "serial COM1 RTS 0"), at(1410, "serial COM1 RTS 1")}));
  EXPECT_TRUE(
      textsOf(k125, 130).front().starts_with("00,0x03,00,0xdc,00,0x04,0x84,0x22,00,0x03,0x08,"))
      << "function 3 of the PV registers and the answer, at 19200 bit/s in one reading";
}

struct AppendCase {
  const char* name;
  std::string text;
  std::vector<std::uint8_t> bytes;
  std::size_t limit;
  std::string result;
};

class AppendBytes : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendBytes, WritesEachByteAndKeepsTheNewestWithinTheLimit) {
  const AppendCase& c = GetParam();
  EXPECT_EQ(LineMonitorDialog::appendBytes(c.text, c.bytes, c.limit), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendBytes,
    ::testing::Values(
        AppendCase{"forms_of_0xff_0x06_and_zero", "", {0xFF, 0x06, 0x00}, 100, "0xff,0x06,00,"},
        AppendCase{"nothing_read", "0x01,", {}, 100, "0x01,"},
        AppendCase{"oldest_whole_byte_goes", "0x01,0x02,", {0x03}, 12, "0x02,0x03,"},
        AppendCase{"a_zero_byte_goes_whole", "00,0x02,", {0x03}, 11, "0x02,0x03,"},
        AppendCase{"exactly_at_the_limit", "0x01,", {0x02}, 10, "0x01,0x02,"},
        AppendCase{"typed_text_without_commas", "żółw", {0x41}, 7, "w0x41,"}),
    w16::testing::NameMember{});

}  // namespace
}  // namespace kvtx
