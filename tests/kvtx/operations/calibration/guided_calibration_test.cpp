// The guided calibration (dialog 111) against the simulator: the step table in both modes, as
// whole transcripts, and what each stage leaves in the transmitter.
#include "kvtx/operations/guided_calibration_dialog.h"

#include <utility>

#include "kvtx/link/hart_frame.h"
#include "kvtx/link/status_panel_target.h"
#include "tests/kvtx/operations/calibration/calibration_fixture.h"

namespace kvtx {
namespace {

using testing::CalibrationTest;

// The input stage the other way round: 300 Ohm first (command 136), then 100 Ohm (137); then
// the fixed output is left and the dialog closes itself.
TEST_F(CalibrationTest, InputPointsInReverseOrder) {
  txsim::Simulator& transmitter = connect("KVTX-21-R");
  writeEepromFloat(32, 100.25);  // CAL0_R and CALS_R a little off the reference points
  writeEepromFloat(36, 299.5);
  calibrationChoice() = {CalibrationChoice::kInput, 1};
  run<GuidedCalibrationDialog>(
      "wait 2000\nexpect 111/133 \"Ustaw 300 Ohm\"\nclick 143\n"
      "wait 2000\nexpect 111/133 \"Ustaw 100 Ohm\"\nclick 143\n");
  expectGolden("input_reversed_hart");
  EXPECT_EQ(eepromFloat(32), 100.0f) << "CAL0_R";
  EXPECT_EQ(eepromFloat(36), 300.0f) << "CALS_R";
  EXPECT_EQ(transmitter.history(),
            (std::vector<std::string>{"HART 40", "HART 136", "HART 137", "HART 40"}));
  EXPECT_FALSE(transmitter.transmitter().fixedOutput());
  EXPECT_FALSE(state.portOpen);
}

// "Odczytaj" reads the primary value on timer 2 while the sequence waits for the user; a tick of
// timer 1 would kill it, and the sequence goes on at "Wyślij" as before.
TEST_F(CalibrationTest, ThePrimaryValueIsReadBesideThePausedSequence) {
  txsim::Simulator& transmitter = connect("KVTX-21-U");
  calibrationChoice() = {CalibrationChoice::kInput, 0};
  run<GuidedCalibrationDialog>(
      "wait 2000\nclick 144\nexpect 111/102 \" \"\nexpect 111/132 \"Odczyt PV\"\nwait 1000\n"
      "expect 111/102 \"25.0 °C\"\nexpect 111/132 \" \"\nclick 143\nwait 2000\n"
      "expect 111/133 \"Ustaw 80 mV\"\nclose\n");
  EXPECT_EQ(transmitter.history(), (std::vector<std::string>{"HART 40", "HART 1", "HART 137"}));
  EXPECT_EQ(linesOf({"timer set 111 2"}),
            (std::vector<std::string>{at(2000, "timer set 111 2 300ms"),
                                      at(2300, "timer set 111 2 500ms")}));
}

// Compensation only: no fixed output before the temperature read; the measured 21.23449 is
// offered as 21.235; the typed actual temperature minus the measured one is added to the
// transmitter's compensation; the sequence still leaves the fixed output (step 62).
TEST_F(CalibrationTest, CompensationAloneInHart) {
  txsim::SimulatorOptions options;
  options.transmitter.internalTemperature = 21.23449f;
  txsim::Simulator& transmitter = connect("KVTX-21-U", LinkMode::Hart, options);
  calibrationChoice() = {CalibrationChoice::kCompensation, 0};
  run<GuidedCalibrationDialog>(
      "wait 2000\nexpect 111/101 \"21.235\"\nexpect 111/132 \"Wpisz temperature\"\n"
      "type 101 \"22.5\"\nclick 143\n");
  expectGolden("compensation_alone_hart");
  EXPECT_EQ(transmitter.history(), (std::vector<std::string>{"HART 202", "HART 203", "HART 40"}));
  EXPECT_FLOAT_EQ(calibrationValues().measuredInternalTemperature, 21.23449f);
  EXPECT_NEAR(eepromFloat(56), 22.5f - 21.23449f, 1e-4);
}

// The transmitter adds the compensation it is sent. When its confirmation is spoilt on the
// line, the internal temperature is read again before the repeat, which then carries only what
// is still missing: the compensation is not added twice.
TEST_F(CalibrationTest, ACompensationWhoseAnswerWasSpoiltIsNotAddedTwice) {
  txsim::SimulatorOptions options;
  options.transmitter.internalTemperature = 21.23449f;
  txsim::Simulator& transmitter = connect("KVTX-21-U", LinkMode::Hart, options);
  spoilFirstAnswerTo(hart::kWriteCompensation.number);
  calibrationChoice() = {CalibrationChoice::kCompensation, 0};
  run<GuidedCalibrationDialog>("wait 2000\ntype 101 \"22.5\"\nclick 143\nwait 6000\n");
  EXPECT_EQ(transmitter.history(),
            (std::vector<std::string>{"HART 202", "HART 203", "HART 202", "HART 203", "HART 40"}));
  EXPECT_EQ(linesOf({"link COM1 reply refused"}).size(), 1u);
  EXPECT_NEAR(eepromFloat(56), 22.5f - 21.23449f, 1e-4);
  EXPECT_EQ(writes().at(3), "FF FF FF FF FF FF FF FF FF FF 02 80 CB 04 00 00 00 00 4D")
      << "nothing is missing any more";
}

// Only the trim stage runs when a trim bit is set (here with the input bit: 9); it waits for
// "Wyślij" under the caption "Ustaw Trim" and starts without a timer.
TEST_F(CalibrationTest, SetTrimRunsAloneFromTheSendButton) {
  txsim::Simulator& transmitter = connect("KVTX-21-R");
  calibrationChoice() = {CalibrationChoice::kInput | CalibrationChoice::kSetTrim, 0};
  run<GuidedCalibrationDialog>("wait 1000\nexpect 111/143 \"Ustaw Trim\"\nclick 143\n");
  expectGolden("set_trim_hart");
  EXPECT_EQ(transmitter.history(), (std::vector<std::string>{"HART 43", "HART 40"}));
  EXPECT_NE(eepromFloat(40), 0.0f) << "trimmer set";
}

// The trim commands are HART frames on an RS485 line too, and their replies show their status
// bytes in the status panel there as well.
TEST_F(CalibrationTest, TheTrimOverAnRs485LineShowsItsStatus) {
  class Panel final : public StatusPanelTarget {
   public:
    void showStatusBytes(std::uint8_t status1, std::uint8_t status2) override {
      shown.emplace_back(status1, status2);
    }
    std::vector<std::pair<std::uint8_t, std::uint8_t>> shown;
  } panel;
  link.setStatusPanel(&panel);
  settings.turnaroundDelay = rs485TurnaroundDelay(3);
  settings.baudIndex = 3;
  txsim::Simulator& transmitter = connect("KVTX-21-R", LinkMode::Rs485);
  calibrationChoice() = {CalibrationChoice::kSetTrim, 0};
  run<GuidedCalibrationDialog>("click 143\nwait 3000\n");
  EXPECT_EQ(transmitter.history(), (std::vector<std::string>{"HART 43"}));
  EXPECT_EQ(lastTextOf(111, 132), "Trim ustawiony");
  ASSERT_EQ(panel.shown.size(), 1u);
  EXPECT_EQ(panel.shown[0].first, 0) << "response code";
  EXPECT_NE(panel.shown[0].second & 0x40, 0) << "configuration changed";
  link.setStatusPanel(nullptr);
}

// Cancelling the trim reads the sensor byte and writes it back unchanged.
TEST_F(CalibrationTest, CancelTrimWritesTheSensorByteBack) {
  txsim::Simulator& transmitter = connect("KVTX-21-R");
  transmitter.transmitter().answerHart(std::vector<std::uint8_t>{0x02, 0x80, 43, 0, 0xA9});
  ASSERT_NE(eepromFloat(40), 0.0f);
  calibrationChoice() = {CalibrationChoice::kCancelTrim, 0};
  run<GuidedCalibrationDialog>("wait 1000\nexpect 111/143 \"Anuluj Trim\"\nclick 143\n");
  expectGolden("cancel_trim_hart");
  EXPECT_EQ(eepromFloat(40), 0.0f) << "trimmer cancelled";
  EXPECT_EQ(transmitter.transmitter().eeprom()[8], 0x01) << "Pt 100 kept";
}

// The output stage of a KVTX in HART: point A is command 40 with 40 B3 33 00 (5.5999756), the
// user's measured values go out with commands 145 and 146 and land in the output calibration.
TEST_F(CalibrationTest, OutputStageOfAKvtxInHart) {
  txsim::Simulator& transmitter = connect("KVTX-21-U");
  calibrationChoice() = {CalibrationChoice::kOutput, 0};
  run<GuidedCalibrationDialog>(
      "wait 3000\nexpect 111/133 \"Wpisz wartość prądu\"\nexpect 111/101 \"5.6\"\n"
      "type 101 \"5.62\"\nclick 143\n"
      "wait 3000\nexpect 111/101 \"18.4\"\ntype 101 \"18.37\"\nclick 143\n");
  expectGolden("output_kvtx_hart");
  EXPECT_EQ(writes().at(1), "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 40 B3 33 00 6E");
  EXPECT_EQ(writes().at(3), "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 41 93 33 00 4F");
  EXPECT_NEAR(eepromFloat(24), 5.62f, 1e-5) << "CY0_I";
  EXPECT_NEAR(eepromFloat(28), 18.37f, 1e-5) << "CYS_I";
  EXPECT_FALSE(transmitter.transmitter().fixedOutput());
}

// An RQNS with a voltage output is driven to 1.0 V (3F 80 00 00) at point A, and the field
// offers 1 (the framework's form of 1.0) and asks for the voltage.
TEST_F(CalibrationTest, PointAOfAnRqnsVoltageOutput) {
  txsim::SimulatorOptions options;
  options.transmitter.outputKind = 0x40;
  connect("RQNS-21-U", LinkMode::Hart, options);
  calibrationChoice() = {CalibrationChoice::kOutput, 0};
  run<GuidedCalibrationDialog>(
      "wait 3000\nexpect 111/133 \"Wpisz wartość napięcia\"\nexpect 111/101 \"1\"\nclick 1\n"
      "wait 3000\n");
  EXPECT_EQ(writes().at(1), "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 3F 80 00 00 11");
  EXPECT_EQ(writes().back(), "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 00 00 00 00 AE")
      << "Zamknij leaves the fixed output";
  EXPECT_FALSE(state.portOpen);
}

// A typed value that is no number sends nothing: the framework says so and the step waits.
TEST_F(CalibrationTest, AMeasuredValueThatIsNoNumberIsNotSent) {
  txsim::Simulator& transmitter = connect("KVTX-21-U");
  calibrationChoice() = {CalibrationChoice::kOutput, 0};
  run<GuidedCalibrationDialog>(
      "wait 3000\ntype 101 \"5,62\"\nclick 143\nwait 200\nanswer IDOK\nwait 2000\n"
      "type 101 \"5.62\"\nclick 143\nwait 1000\nclose\n");
  EXPECT_EQ(linesOf({"msgbox show"}).size(), 1u);
  EXPECT_EQ(transmitter.history(), (std::vector<std::string>{"HART 40", "HART 40", "HART 145"}));
  EXPECT_NEAR(eepromFloat(24), 5.62f, 1e-5);
}

// RS485 at 19200 bit/s (turnaround 5 ms).
class Rs485Calibration : public CalibrationTest {
 protected:
  txsim::Simulator& connectRs485(std::string_view model) {
    settings.baudIndex = 3;
    settings.turnaroundDelay = rs485TurnaroundDelay(3);
    return connect(model, LinkMode::Rs485);
  }
  // The values written to the mode register 0x003E, in order.
  std::vector<std::string> modeRegisterValues() const {
    std::vector<std::string> values;
    for (const std::string& frame : writes())
      if (frame.starts_with("00 06 00 3E ")) values.push_back(frame.substr(12, 5));
    return values;
  }
  static constexpr std::string_view kInputAndOutput =
      "wait 2000\nexpect 111/133 \"Ustaw 0 mV\"\nclick 143\n"
      "wait 2000\nexpect 111/133 \"Ustaw 80 mV\"\nclick 143\n"
      "wait 4000\nexpect 111/101 \"5.6\"\ntype 101 \"5.59\"\nclick 143\n"
      "wait 4000\nexpect 111/101 \"18.4\"\ntype 101 \"18.41\"\nclick 143\n";
};

// "odwrotnie" over RS485: function 0x88 goes first, and its echo is accepted.
TEST_F(Rs485Calibration, InputPointsInReverseOrder) {
  txsim::Simulator& transmitter = connectRs485("KVTX-21-U");
  writeEepromFloat(88, 0.0125);
  writeEepromFloat(92, 79.875);
  calibrationChoice() = {CalibrationChoice::kInput, 1};
  run<GuidedCalibrationDialog>(
      "wait 2000\nexpect 111/133 \"Ustaw 80 mV\"\nclick 143\n"
      "wait 2000\nexpect 111/133 \"Ustaw 0 mV\"\nclick 143\n");
  expectGolden("input_reversed_rs485");
  EXPECT_EQ(transmitter.history(),
            (std::vector<std::string>{"MODBUS 6", "MODBUS 136", "MODBUS 137"}));
  EXPECT_EQ(eepromFloat(92), 80.0f) << "CALS_U";
  EXPECT_EQ(eepromFloat(88), 0.0f) << "CAL0_U";
}

// Input and output: the mode register goes 0x0008 (start), 0x0008 (after point A), 0x0048
// (after A's measured value), 0x0048 (after point B), 0x0000 (the end); a second calibration in
// the same run writes the same values.
TEST_F(Rs485Calibration, TheModeRegisterThroughInputAndOutput) {
  txsim::Simulator& transmitter = connectRs485("KVTX-21-U");
  calibrationChoice() = {CalibrationChoice::kInput | CalibrationChoice::kOutput, 0};
  run<GuidedCalibrationDialog>(kInputAndOutput);
  expectGolden("input_and_output_rs485");
  const std::vector<std::string> once{"00 08", "00 08", "00 48", "00 48", "00 00"};
  EXPECT_EQ(modeRegisterValues(), once);
  EXPECT_NEAR(eepromFloat(24), 5.59f, 1e-5) << "CY0_I";
  EXPECT_NEAR(eepromFloat(28), 18.41f, 1e-5) << "CYS_I";
  EXPECT_EQ(transmitter.transmitter().modeRegister(), 0);
  EXPECT_FALSE(transmitter.transmitter().fixedOutput());
  EXPECT_EQ(calibrationValues().measuredValueFlag, 0);

  lines.clear();
  run<GuidedCalibrationDialog>(kInputAndOutput);
  EXPECT_EQ(modeRegisterValues(), once);
}

// The output stage alone writes one more 0x0008 before point A.
TEST_F(Rs485Calibration, TheOutputAloneWritesTheModeRegisterOnceMore) {
  connectRs485("KVTX-21-U");
  calibrationChoice() = {CalibrationChoice::kOutput, 0};
  run<GuidedCalibrationDialog>(
      "wait 4000\nexpect 111/101 \"5.6\"\nclick 143\nwait 4000\nexpect 111/101 \"18.4\"\n"
      "click 143\n");
  expectGolden("output_alone_rs485");
  EXPECT_EQ(modeRegisterValues(),
            (std::vector<std::string>{"00 08", "00 08", "00 08", "00 48", "00 48", "00 00"}));
}

// A line that flips bits in the transmitter's answers: every answer the frame checks refuse is
// asked for again, so what the calibration writes is what it writes over a clean line — the
// compensation is computed from a temperature and a correction that came whole, the trim is
// cancelled with the sensor byte as it was.
TEST_F(CalibrationTest, ThroughBitErrorsNoCorruptedPointIsWritten) {
  constexpr std::string_view kScript =
      "wait 12000\nclick 143\nwait 12000\nclick 143\n"
      "wait 12000\ntype 101 \"5.62\"\nclick 143\nwait 12000\ntype 101 \"18.37\"\nclick 143\n"
      "wait 12000\ntype 101 \"24.75\"\nclick 143\nwait 12000\n";
  constexpr std::uint16_t kCancelTrim = CalibrationChoice::kCancelTrim;
  auto calibrate = [&](LinkMode mode, int bitErrorsOneIn, std::uint16_t stages) {
    lines.clear();
    calibrationValues() = CalibrationValues{};
    txsim::SimulatorOptions options;
    options.faults.bitErrorsOneIn = bitErrorsOneIn;
    options.transmitter.internalTemperature = 21.23449f;
    txsim::Simulator& transmitter = connect("KVTX-21-U", mode, options);
    // A compensation already in the transmitter, which the RS485 correction read brings in.
    FrameBuffer frame{};
    const FloatBytes present = encodeHartFloat(0.75, FloatLayout::Ieee);
    const std::size_t count = buildHartFrame(frame, 0, hart::kWriteCompensation, present);
    transmitter.transmitter().answerHart(std::span<const std::uint8_t>(frame).subspan(
        hart::kPreambleLength, count - hart::kPreambleLength));
    // And a trim, for the stage that cancels it.
    transmitter.transmitter().answerHart(std::vector<std::uint8_t>{0x02, 0x80, 43, 0, 0xA9});
    calibrationChoice() = {stages, 0};
    run<GuidedCalibrationDialog>(stages == kCancelTrim ? "click 143\nwait 30000\n" : kScript);
    EXPECT_FALSE(state.portOpen);
    return std::make_pair(transmitter.transmitter().eeprom(), linesOf({"link COM1 reply refused"}));
  };
  constexpr std::uint16_t kAll =
      CalibrationChoice::kInput | CalibrationChoice::kOutput | CalibrationChoice::kCompensation;
  for (const LinkMode mode : {LinkMode::Hart, LinkMode::Rs485}) {
    SCOPED_TRACE(mode == LinkMode::Hart ? "HART" : "RS485");
    // One bit in 40 spoils about every third answer of the calibration; the few answers of
    // the trim stage need more.
    for (const auto& [stages, oneIn] : {std::pair{kAll, 40}, std::pair{kCancelTrim, 8}}) {
      SCOPED_TRACE(stages);
      const auto clean = calibrate(mode, 0, stages);
      const auto noisy = calibrate(mode, oneIn, stages);
      EXPECT_FALSE(noisy.second.empty()) << "the line did spoil answers";
      EXPECT_EQ(noisy.first, clean.first);
      if (stages == kAll)
        EXPECT_NEAR(floatAt(noisy.first, 56), 24.75f - 21.23449f, 1e-4) << "compensation";
      else
        EXPECT_EQ(floatAt(noisy.first, 40), 0.0f) << "trim cancelled";
    }
  }
}

}  // namespace
}  // namespace kvtx
