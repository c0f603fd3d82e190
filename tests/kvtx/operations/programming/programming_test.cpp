// Dialog 105 against the simulator: the edits within the sensor's limits, the write sequence
// block by block with its verification and repeats, the address change, a read-out written
// back unchanged for every model in both modes, and a line that flips bits.
#include "kvtx/operations/programming_dialog.h"

#include "kvtx/operations/initialization_dialog.h"
#include "kvtx/shell/document_format.h"
#include "kvtx/shell/kvtx_settings.h"
#include "tests/kvtx/operations/support/simulator_fixture.h"
#include "tests/support/case_name.h"

namespace kvtx {
namespace {

// Answers the recognition notice and waits for recognition (about 1.8 s in HART).
constexpr std::string_view kRecognised = "answer IDOK\nwait 3000\n";
// Wyślij, the final message answered, Zamknij.
constexpr std::string_view kSendAndClose = "click 132\nanswer IDOK\nwait 20000\nclick 2\n";

constexpr std::string_view kWritten = "Dane zostały zapisane";
constexpr std::string_view kNotWritten = "Dane nie zostały zapisane prawidłowo";

class Programming : public testing::SimulatorTest {
 protected:
  void readOut() { run<InitializationDialog>("wait 8000\nclick 1\n"); }
  // Dialog 105 with `script` between the recognition (HART) and Wyślij.
  void program(std::string_view script, bool send = true) {
    std::string whole = settings.mode == LinkMode::Hart ? std::string(kRecognised) : "";
    whole += script;
    whole += send ? kSendAndClose : "click 2\n";
    run<ProgrammingDialog>(whole);
  }
  // How often a HART command went out.
  int sends(int command) const {
    char bytes[8];
    std::snprintf(bytes, sizeof bytes, " %02X ", command);
    int count = 0;
    for (const std::string& frame : writes())
      if (frame.size() > 40 && frame.substr(35, 4) == bytes) ++count;
    return count;
  }
};

TEST_F(Programming, EditsAndScrollStepsStayWithinTheSensorsLimits) {
  useTransmitter("KVTX-22");
  program(
      "click 166\n"
      "type 102 \"840\"\nfocus 103\nexpect 102 \"840\"\n"
      "type 102 \"845\"\nfocus 103\nexpect 102 \"840\"\n"
      "click 115\n"
      "type 102 \"1600\"\nfocus 104\nexpect 102 \"1550\"\n"
      "type 104 \"1700\"\nfocus 105\nexpect 104 \"1700\"\n"
      "type 102 \"25.7\"\nfocus 103\nscroll 124 SB_LINEUP\nexpect 102 \"26\"\n"
      "type 102 \"25.7\"\nfocus 103\nscroll 124 SB_LINEDOWN\nexpect 102 \"24\"\n"
      "type 105 \"0.5\"\nfocus 104\nexpect 105 \"1\"\n"
      "type 105 \"150\"\nfocus 104\nexpect 105 \"100\"\n"
      "type 105 \"99\"\nfocus 104\nscroll 127 SB_LINEUP\nexpect 105 \"99\"\n"
      "click 137\nscroll 123 SB_LINEUP\nexpect 106 \"0\"\n"
      "type 104 \"abc\"\nfocus 105\nanswer IDOK\nexpect 104 \"1700\"\n",
      false);
  w16::testing::expectGoldenText("pt100_and_tc_s_edits", transcriptFrom("dialog 105 create"));
  EXPECT_EQ(boxes().back(), "Please enter a number.");
  EXPECT_EQ(sends(35), 0);
}

TEST_F(Programming, AHartWriteOfEveryBlockVerifiedAtTheFirstSend) {
  txsim::Simulator& transmitter = useTransmitter("KVTX-22");
  readOut();
  lines.clear();
  program(
      "click 166\nclick 119\nclick 121\nclick 139\nscroll 123 SB_LINEUP\nscroll 123 "
      "SB_LINEUP\nclick 141\n");
  w16::testing::expectGoldenText("hart_write_all_blocks", transcriptFrom("dialog 105 create"));
  EXPECT_EQ(boxes().back(), kWritten);
  for (const int command : {35, 147, 201, 200}) EXPECT_EQ(sends(command), 1) << command;
  const txsim::Transmitter& stored = transmitter.transmitter();
  EXPECT_EQ(stored.rangeMin(), -200.0f);
  EXPECT_EQ(stored.rangeMax(), 850.0f);
  EXPECT_EQ(stored.sensorCode(), 1);
  EXPECT_EQ(stored.flags(), 0x14);  // break on minimum, threshold "min"
  EXPECT_EQ(stored.threshold(), 800.0f);
  EXPECT_EQ(stored.switchBackPoint(), 810.0f);
  EXPECT_EQ(stored.filterOrder(), 2);
  EXPECT_EQ(stored.filterTimeCode(), 0x7C);
  EXPECT_EQ(stored.delta(), 5);
  // What a document saved now holds.
  TransmitterConfig saved;
  CharacteristicTable table;
  ASSERT_TRUE(
      readDocument(writeDocument(transmitterConfig(), characteristicTable()), saved, table).ok());
  EXPECT_EQ(saved.sensorType, 1);
  EXPECT_EQ(saved.rangeMin, -200.0f);
  EXPECT_EQ(saved.rangeMax, 850.0f);
  EXPECT_EQ(saved.threshold, 800.0f);
  EXPECT_EQ(saved.hysteresis, 10.0f);
  EXPECT_EQ(saved.thresholdDirection, 1);
  EXPECT_EQ(saved.thresholdActive, 1);
  EXPECT_EQ(saved.filterOrder, 2);
  EXPECT_EQ(saved.filterTime, 5);
  EXPECT_EQ(saved.breakSignalling, 1);
}

// The echo is compared with the bytes sent, so a fractional end passes at once.
TEST_F(Programming, AFractionalRangeIsVerifiedAtTheFirstSend) {
  useTransmitter("KVTX-22");
  program("click 166\ntype 102 \"100.5\"\ntype 103 \"200\"\nfocus 104\n");
  w16::testing::expectGoldenText("range_100_5_verified", transcriptFrom("input click 105/132"));
  EXPECT_EQ(sends(35), 1);
  EXPECT_EQ(boxes().back(), kWritten);
  EXPECT_EQ(simulator().transmitter().rangeMin(), 100.5f);
}

TEST_F(Programming, ARangeWhoseEchoIsWrongIsSentFourTimesAndReported) {
  txsim::Faults faults;
  faults.alteredEchoes = {35};
  useTransmitter("KVTX-22", faults);
  program("click 166\ntype 102 \"100.5\"\ntype 103 \"200\"\nfocus 104\n");
  w16::testing::expectGoldenText("range_wrong_echo", transcriptFrom("input click 105/132"));
  EXPECT_EQ(sends(35), 4);
  EXPECT_EQ(sends(147), 1);
  EXPECT_EQ(boxes().back(), kNotWritten);
}

TEST_F(Programming, AnAddressChangeGoesToTheOldAddressAndReachesTheProfileAfterItsEcho) {
  txsim::Simulator& transmitter = useTransmitter("KVTX-22");
  readOut();
  program("click 147\ntype 101 \"5\"\n");
  w16::testing::expectGoldenText("hart_address_change", transcriptFrom("input click 105/132"));
  EXPECT_EQ(writes()[writes().size() - 2],
            "FF FF FF FF FF FF FF FF FF FF 02 80 06 01 05 80");  // to address 0
  EXPECT_EQ(transmitter.transmitter().pollingAddress(), 5);
  EXPECT_EQ(settings.pollingAddress, 5);
  EXPECT_EQ(settings::read(settings::kPollingAddress), 5);
  EXPECT_EQ(boxes().back(), kWritten);
}

TEST_F(Programming, AnAddressWithoutItsEchoStaysOutOfTheProfile) {
  txsim::Faults faults;
  faults.ignoredCommands = {6};
  useTransmitter("KVTX-22", faults);
  ASSERT_TRUE(settings::write(settings::kPollingAddress, 0));
  run<ProgrammingDialog>(std::string(kRecognised) +
                         "click 147\ntype 101 \"5\"\nclick 132\nanswer IDOK\nanswer IDOK\n"
                         "wait 20000\nclick 2\n");
  EXPECT_EQ(settings::read(settings::kPollingAddress), 0);
  const std::vector<std::string> shown = boxes();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "Błąd w programowaniu adresu !");
  EXPECT_EQ(shown.back(), kNotWritten);
}

TEST_F(Programming, AnAddressOutsideItsRangeSendsNothing) {
  useTransmitter("KVTX-22");
  program("click 147\ntype 101 \"128\"\nclick 132\nanswer IDOK\n", false);
  EXPECT_EQ(boxes().back(), "Błędny adres. Wprowadź liczbę od 0 do 127");
  EXPECT_EQ(sends(35), 0);
}

TEST_F(Programming, Rs485WritesWithFunction116AndEndsWithRegister237) {
  useRs485();
  txsim::Simulator& transmitter = useTransmitter("KVTX-21-U");
  readOut();
  lines.clear();
  program("click 147\ntype 101 \"5\"\n");
  w16::testing::expectGoldenText("rs485_address_change", transcriptFrom("dialog 105 create"));
  EXPECT_EQ(writes()[writes().size() - 2].substr(0, 17), "00 06 00 ED 00 AA");  // then 0xFF
  EXPECT_EQ(transmitter.transmitter().pollingAddress(), 5);
  EXPECT_EQ(settings.pollingAddress, 5);
  EXPECT_EQ(settings::read(settings::kPollingAddress), 5);
  EXPECT_EQ(boxes().back(), kWritten);
}

// The sensor count is written as the inverse of the read-out's rule: index 1 (two sensors,
// active) puts 2 into bits 5-4, which the read-out shows as ",2".
TEST_F(Programming, TheSensorCountReadsBackAsWritten) {
  txsim::Simulator& transmitter = useTransmitter("KVTX-21-U");
  readOut();
  program("click 172\nclick 162\n");
  EXPECT_EQ(transmitter.transmitter().sensorByte(), 0x24);
  transmitterConfig() = TransmitterConfig{};
  readOut();
  EXPECT_EQ(lastTextOf(113, 131), "Typ czujnika:             TC typu K,2");
  EXPECT_EQ(transmitterConfig().sensorCountIndex, 1);
  EXPECT_TRUE(transmitterConfig().sensorCountActive);
}

// On an RQNS bits 6-4 carry the output kind chosen in dialog 133, and no sensor count.
TEST_F(Programming, TheOutputKindOfAnRqnsIsWrittenInTheSensorByte) {
  txsim::Simulator& transmitter = useTransmitter("RQNS-21-U");
  readOut();
  program("click 144\nclick 112\nclick 1\n");
  EXPECT_EQ(transmitter.transmitter().outputKind(), 2);
  EXPECT_EQ(transmitter.transmitter().sensorByte() & 0x7F, 0x24);
  readOut();
  EXPECT_EQ(lastTextOf(113, 139), "Rodzaj wyjścia:          prądowe 0...5mA");
  EXPECT_EQ(lastTextOf(113, 131), "Typ czujnika:             TC typu K");
}

// A read-out followed by Wyślij with nothing edited leaves the transmitter as it was.
struct RoundTripCase {
  std::string model;
  LinkMode mode;
  bool thresholdOn;
  std::string name;
};

class RoundTrip : public Programming, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, AReadOutWrittenBackChangesNothing) {
  const RoundTripCase& test = GetParam();
  if (test.mode == LinkMode::Rs485) useRs485();
  txsim::Simulator& transmitter = useTransmitter(test.model.c_str());
  if (test.thresholdOn) {
    // A threshold "max" at 80 with its switch-back point at 75 (as a HART write leaves it).
    LinkMode mode = settings.mode;
    settings.mode = LinkMode::Hart;
    run<ProgrammingDialog>(std::string(kRecognised) +
                           "click 119\nclick 122\ntype 104 \"80\"\ntype 105 \"5\"\nfocus 103\n" +
                           std::string(kSendAndClose));
    settings.mode = mode;
  }
  const txsim::Page before = transmitter.transmitter().eeprom();
  const std::uint8_t address = transmitter.transmitter().pollingAddress();
  transmitterConfig() = TransmitterConfig{};
  readOut();
  lines.clear();
  program("");
  EXPECT_EQ(boxes().back(), kWritten);
  const txsim::Page after = transmitter.transmitter().eeprom();
  for (std::size_t offset = 0; offset < before.size(); ++offset)
    EXPECT_EQ(after[offset], before[offset]) << "EEPROM byte " << offset;
  EXPECT_EQ(transmitter.transmitter().pollingAddress(), address);
}

std::vector<RoundTripCase> roundTripCases() {
  std::vector<RoundTripCase> cases;
  for (const auto& model : txsim::models())
    for (const LinkMode mode : {LinkMode::Hart, LinkMode::Rs485})
      for (const bool threshold : {false, true}) {
        // An RQNS has no threshold, an HDRS-01 none that programming writes.
        if (threshold && (model.rqnsFamily || model.name == std::string_view("HDRS-01"))) continue;
        const std::string name = std::string(model.name) +
                                 (mode == LinkMode::Hart ? " HART" : " RS485") +
                                 (threshold ? " threshold max" : "");
        cases.push_back({std::string(model.name), mode, threshold, name});
      }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, RoundTrip, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return w16::testing::caseName(info.param.name); });

// A line that flips bits: refused echoes are sent again, and "Dane zostały zapisane" comes only
// when every block was verified, so the transmitter holds what was sent.
TEST_F(Programming, ThroughBitErrorsEveryBlockIsVerifiedOrTheWriteIsReportedAsFailed) {
  int repeats = 0;
  int successes = 0;
  for (const LinkMode mode : {LinkMode::Hart, LinkMode::Rs485}) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE((mode == LinkMode::Hart ? "HART seed " : "RS485 seed ") + std::to_string(seed));
      lines.clear();
      transmitterConfig() = TransmitterConfig{};
      transmitterModel() = TransmitterModel{};
      settings = LinkSettings{};
      settings.portIndex = 0;
      if (mode == LinkMode::Rs485) useRs485();
      txsim::Faults faults;
      faults.bitErrorsOneIn = 25;
      faults.seed = seed;
      txsim::Simulator& transmitter = useTransmitter("KVTX-22", faults);
      if (mode == LinkMode::Hart) {
        // Recognition may need its five attempts; then its failure ends the dialog.
        run<ProgrammingDialog>(
            "answer IDOK\nwait 5000\nclick 166\ntype 102 \"-100.25\"\ntype 103 \"400.5\"\n"
            "click 139\nclick 141\nclick 132\nanswer IDOK\nwait 30000\nclick 2\n");
      } else {
        program("click 166\ntype 102 \"-100.25\"\ntype 103 \"400.5\"\nclick 139\nclick 141\n");
      }
      const std::vector<std::string> shown = boxes();
      if (shown.empty() || shown.back() != kWritten) continue;
      ++successes;
      repeats += static_cast<int>(linesOf({"link COM1 reply refused"}).size());
      const txsim::Transmitter& stored = transmitter.transmitter();
      EXPECT_EQ(stored.rangeMin(), -100.25f);
      EXPECT_EQ(stored.rangeMax(), 400.5f);
      EXPECT_EQ(stored.sensorCode(), 1);
      EXPECT_EQ(stored.filterOrder(), 2);
      EXPECT_EQ(stored.flags() & 0x10, 0x10);
    }
  }
  EXPECT_GT(successes, 0);
  EXPECT_GT(repeats, 0) << "no reply was refused: the line flipped no bit of an echo";
}

// One such write in full: the echo the frame checks refuse is asked for again.
TEST_F(Programming, ARefusedEchoIsSentAgain) {
  txsim::Faults faults;
  faults.bitErrorsOneIn = 25;
  faults.seed = 1;
  useTransmitter("KVTX-22", faults);
  run<ProgrammingDialog>(
      "answer IDOK\nwait 5000\nclick 166\ntype 102 \"-100.25\"\ntype 103 \"400.5\"\n"
      "click 139\nclick 141\nclick 132\nanswer IDOK\nwait 30000\nclick 2\n");
  w16::testing::expectGoldenText("bit_errors_write", transcriptFrom("input click 105/132"));
  EXPECT_FALSE(linesOf({"link COM1 reply refused"}).empty());
  EXPECT_EQ(boxes().back(), kWritten);
}

}  // namespace
}  // namespace kvtx
