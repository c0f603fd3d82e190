// Dialogs 118 and 119 against the simulator on the virtual line: the sensor information and its
// texts, the serial number written as three bytes, the entries refused, HART frames on an RS485
// line, and the rules for missing replies. Whole transcripts are compared with the golden files
// beside this test (W16_UPDATE_GOLDEN=1 writes them).
#include "kvtx/operations/sensor_dialog.h"

#include "kvtx/link/hart_frame.h"
#include "kvtx/operations/sensor_serial_number.h"
#include "tests/kvtx/operations/support/operation_fixture.h"
#include "tests/support/case_name.h"

namespace kvtx {
namespace {

using testing::OperationTest;
constexpr int k118 = 118;
constexpr int k119 = 119;

// Answers command 14 with the serial number alone (16 bytes); nothing else.
class SerialOnlyTransmitter final : public w16::VirtualSerialPeer {
 public:
  std::vector<w16::SerialReply> receive(std::span<const std::uint8_t> bytes, std::int64_t,
                                        const w16::SerialLineSettings&) override {
    if (bytes.size() < 15 || bytes[12] != 14) return {};
    std::vector<std::uint8_t> reply{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x80,
                                    14,   5,    0,    0,    0x12, 0x34, 0x56};
    reply.push_back(hartChecksum(reply, reply.size()));
    return {{reply, 20, 0}};
  }
};

class SensorData : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    sensorSerialNumber() = {};
  }
  int run(const char* script) {
    useScript(script);
    SensorDialog dialog(nullptr, link);
    return dialog.runModal();
  }
  static txsim::TransmitterSetup resistanceInput() {
    txsim::TransmitterSetup setup;
    setup.sensorCode = 0;  // "Rezystancja": limits in ohm
    return setup;
  }
};

// Serial bytes 00 01 00 show 256, the limits of a resistance input in ohm; then 16777216 is
// refused, 16777215 goes out as FF FF FF, dialog 119 closes on the echo and 118 reads again.
TEST_F(SensorData, ReadsTheLimitsAndWritesTheLargestSerialNumber) {
  txsim::Simulator& transmitter = useSimulator("KVTX-22", {}, resistanceInput());
  run("wait 2000\nclick 132\ntype 101 \"16777216\"\nclick 132\nanswer IDOK\n"
      "type 101 \"16777215\"\nclick 132\nwait 3000\nclick 1\n");
  expectGolden("resistance_limits_and_largest_serial");
  EXPECT_EQ(textsOf(k118, 133).front(), "Wartość minimalna:              10. Ohm");
  EXPECT_EQ(textsOf(k118, 134).front(), "Wartość maksymalna:           400. Ohm");
  EXPECT_EQ(textsOf(k118, 135).front(), "Rozpiętość minimalna:          10. Ohm");
  EXPECT_EQ(textsOf(k118, 131),
            (std::vector<std::string>{"Numer seryjny czujnika:        256",
                                      "Numer seryjny czujnika:        16777215"}));
  EXPECT_EQ(transmitter.transmitter().sensorSerialNumber(), 0xFFFFFFu);
  EXPECT_EQ(sensorSerialNumber().value, 0xFFFFFFu);
  EXPECT_EQ(transmitter.history(), (std::vector<std::string>{"HART 14", "HART 49", "HART 14"}));
  EXPECT_FALSE(state.portOpen);
}

// Both dialogs speak HART on an RS485 line; RTS keeps the RS485 polarity (low to send).
TEST_F(SensorData, HartFramesOnAnRs485LineWithItsPolarity) {
  settings.mode = LinkMode::Rs485;
  settings.baudIndex = 3;
  settings.turnaroundDelay = 5;
  useSimulator();
  run("wait 2000\nclick 132\ntype 101 \"300\"\nclick 132\nwait 3000\nclick 1\n");
  EXPECT_EQ(writes(),
            (std::vector<std::string>{"FF FF FF FF FF FF FF FF FF FF 02 80 0E 00 8C",
                                      "FF FF FF FF FF FF FF FF FF FF 02 80 31 03 00 01 2C 9D",
                                      "FF FF FF FF FF FF FF FF FF FF 02 80 0E 00 8C", "FF"}));
  EXPECT_EQ(
      linesOf({"serial COM1 RTS"}),
      (std::vector<std::string>{at(0, "serial COM1 RTS 0"), at(500, "serial COM1 RTS 0"),
                                at(505, "serial COM1 RTS 1"), at(2200, "serial COM1 RTS 0"),
                                at(2205, "serial COM1 RTS 1"), at(2805, "serial COM1 RTS 0"),
                                at(2810, "serial COM1 RTS 1"), at(5000, "serial COM1 RTS 1")}));
  EXPECT_EQ(simulator().transmitter().sensorSerialNumber(), 300u);
}

struct EntryCase {
  const char* name;
  const char* entry;
  const char* message;  // the box shown, or empty: nothing at all
};

class RefusedEntry : public SensorData, public ::testing::WithParamInterface<EntryCase> {};

// Nothing is sent for an entry out of range, for one that is no number, nor for the number the
// transmitter already has; OK then leaves dialog 119 without writing, and 118 reads again.
TEST_P(RefusedEntry, SendsNothing) {
  useSimulator();
  const std::string message = GetParam().message;
  run((std::string("wait 2000\nclick 132\ntype 101 \"") + GetParam().entry + "\"\nclick 132\n" +
       (message.empty() ? "" : "answer IDOK\n") +
       "wait 1000\ntype 101 \"7\"\nclick 1\nwait 2000\nclick 1\n")
          .c_str());
  EXPECT_EQ(simulator().history(), (std::vector<std::string>{"HART 14", "HART 14"}));
  const auto boxes = linesOf({"msgbox show"});
  if (message.empty()) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(message), std::string::npos) << boxes[0];
  }
  EXPECT_EQ(sensorSerialNumber().value, 256u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEntry,
    ::testing::Values(EntryCase{"one_too_large", "16777216", "\"Nie prawidłowa wartość\" \"\""},
                      EntryCase{"negative", "-1", "\"Nie prawidłowa wartość\" \"\""},
                      EntryCase{"beyond_32_bits", "4294967296", "Please enter an integer."},
                      EntryCase{"no_number", "12a", "Please enter an integer."},
                      EntryCase{"the_current_number", "256", ""}),
    w16::testing::NameMember{});

// A transmitter that answers with the serial number alone: line 131 only, the limits stay.
TEST_F(SensorData, ASerialOnlyReplyShowsTheNumberAlone) {
  SerialOnlyTransmitter peer;
  usePeer(peer);
  run("wait 3000\nclick 1\n");
  EXPECT_EQ(textsOf(k118, 131),
            (std::vector<std::string>{"Numer seryjny czujnika:        1193046"}));
  EXPECT_TRUE(textsOf(k118, 133).empty());
  EXPECT_EQ(linesOf({"serial COM1 write FF FF FF FF FF FF FF FF FF FF 02"}).size(), 1u);
}

// No reply to command 14: asked again every 1300 ms for as long as the dialog is open.
TEST_F(SensorData, WithoutAReplyTheReadIsRepeatedWithoutEnd) {
  txsim::Faults faults;
  faults.silent = true;
  useSimulator("KVTX-22", faults);
  run("wait 10000\nclick 1\n");
  EXPECT_EQ(simulator().requestsSeen(), 8) << "at 500, 1800, ... 9600";
  EXPECT_TRUE(textsOf(k118, 131).empty());
}

// No echo of command 49: dialog 119 stays and reads again every 500 ms, sending nothing more;
// its OK leaves it, and the number is not taken.
TEST_F(SensorData, WithoutAnEchoTheWriteDialogKeepsReading) {
  txsim::Faults faults;
  faults.ignoredCommands = {49};
  useSimulator("KVTX-22", faults);
  run("wait 2000\nclick 132\ntype 101 \"1000\"\nclick 132\nwait 4000\nclick 1\nwait 2000\nclick "
      "1\n");
  EXPECT_EQ(simulator().history(), (std::vector<std::string>{"HART 14", "HART 49", "HART 14"}));
  EXPECT_EQ(linesOf({"timer set 119 1 500ms"}).size(), 1u) << "the read step only repeats";
  EXPECT_EQ(sensorSerialNumber().value, 256u);
  EXPECT_EQ(lastTextOf(k118, 131), "Numer seryjny czujnika:        256");
}

TEST_F(SensorData, APortThatWillNotOpenClosesTheDialog) {
  settings.portIndex = 4;  // COM5: nothing there
  EXPECT_EQ(run(""), w16::IDCANCEL);
  EXPECT_TRUE(linesOf({"serial COM5 write", "serial COM5 close"}).empty());
  EXPECT_FALSE(state.portOpen);
}

}  // namespace
}  // namespace kvtx
