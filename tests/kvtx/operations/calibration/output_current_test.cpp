// Dialog 109 against the simulator: the present output read once, "Ustaw" within the family's
// limits, the arrows, "Zeruj", and the RS485 mode register around a set.
#include "kvtx/operations/output_current_dialog.h"

#include "kvtx/link/hart_frame.h"
#include "tests/kvtx/operations/calibration/calibration_fixture.h"

namespace kvtx {
namespace {

using testing::CalibrationTest;

// The output fixed at `milliamperes` by command 40, as a calibration would leave it.
void fixOutput(txsim::Simulator& simulator, float milliamperes) {
  FrameBuffer frame{};
  const FloatBytes value = encodeHartFloat(milliamperes, FloatLayout::Ieee);
  const std::size_t count = buildHartFrame(frame, 0, hart::kFixedOutput, value);
  simulator.transmitter().answerHart(std::span<const std::uint8_t>(frame).subspan(
      hart::kPreambleLength, count - hart::kPreambleLength));
}

// A KVTX in HART: 12.0 read shows 12; 3.4 is refused (the field goes to 0, nothing is sent),
// 3.5 goes out with command 40 (the queue drained, then 30 ms to the turnaround); "Zeruj"
// releases the output; the dialog's end writes the closing byte and leaves RTS.
TEST_F(CalibrationTest, OutputCurrentOfAKvtxInHart) {
  txsim::Simulator& transmitter = connect("KVTX-21-U");
  fixOutput(transmitter, 12.0f);
  run<OutputCurrentDialog>(
      "wait 2000\nexpect 109/101 \"12\"\nexpect 109/131 \"Wartość prądu wyjściowego\"\n"
      "type 101 \"3.4\"\nclick 132\nexpect 109/101 \"0\"\nwait 1000\n"
      "type 101 \"3.5\"\nclick 132\nwait 2000\nexpect 109/131 \"Wyjście ustawione\"\n"
      "click 133\nwait 2000\nexpect 109/131 \"Wyjście wyzerowane\"\nclick 1\n");
  expectGolden("output_current_kvtx_hart");
  EXPECT_EQ(writes().at(1), "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 40 60 00 00 8E")
      << "3.4 never went out";
  EXPECT_EQ(writes().back(), "FF") << "the closing byte";
  EXPECT_FALSE(transmitter.transmitter().fixedOutput());
  EXPECT_FALSE(state.portOpen);
}

// The arrows step by 0.1: up while the value is at most 20.4, down while at least 0.1.
TEST_F(CalibrationTest, TheArrowsStepWithinTheirBounds) {
  connect("KVTX-21-U");
  run<OutputCurrentDialog>(
      "wait 2000\n"
      "type 101 \"20.4\"\nscroll 123 SB_LINEUP\nexpect 109/101 \"20.5\"\n"
      "scroll 123 SB_LINEUP\nexpect 109/101 \"20.5\"\n"
      "type 101 \"20.45\"\nscroll 123 SB_LINEUP\nexpect 109/101 \"20.45\"\n"
      "type 101 \"0.05\"\nscroll 123 SB_LINEDOWN\nexpect 109/101 \"0.05\"\n"
      "type 101 \"0.1\"\nscroll 123 SB_LINEDOWN\nexpect 109/101 \"0\"\n"
      "type 101 \"12\"\nscroll 123 SB_PAGEUP\nexpect 109/101 \"12\"\n"
      "scroll 123 SB_LINEDOWN\nexpect 109/101 \"11.9\"\nclick 1\n");
  EXPECT_EQ(writes().size(), 2u) << "the read at opening and the closing byte only";
}

// An RQNS may be driven to 0.0: command 40 with 00 00 00 00, the bytes of "Zeruj".
TEST_F(CalibrationTest, ZeroIsAValueOfAnRqns) {
  connect("RQNS-21-U");
  run<OutputCurrentDialog>("wait 2000\ntype 101 \"0\"\nclick 132\nwait 2000\nclick 1\n");
  EXPECT_EQ(writes().at(1), "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 00 00 00 00 AE");
}

// With a voltage output the labels read "Napięcie wyjściowe" and "V".
TEST_F(CalibrationTest, TheLabelsOfAVoltageOutput) {
  txsim::SimulatorOptions options;
  options.transmitter.outputKind = 0x40;
  connect("RQNS-21-U", LinkMode::Hart, options);
  run<OutputCurrentDialog>(
      "expect 109/152 \"Napięcie wyjściowe\"\nexpect 109/151 \"V\"\nwait 2000\n"
      "expect 109/131 \"Wartość napięcia wyjściowego\"\nclick 1\n");
}

// The present value is asked three times, then "Brak odpowiedzi".
TEST_F(CalibrationTest, AnUnreadableOutputIsAskedThreeTimes) {
  txsim::SimulatorOptions options;
  options.faults.silent = true;
  connect("KVTX-21-U", LinkMode::Hart, options);
  run<OutputCurrentDialog>("wait 6000\nexpect 109/131 \"Brak odpowiedzi\"\nclick 1\n");
  EXPECT_EQ(writes().size(), 4u) << "three reads and the closing byte";
}

// RS485: "Ustaw" writes the mode register 0x0008, then the value registers, then 0x0008 again,
// and reads what is left 500 ms later.
TEST_F(CalibrationTest, OutputCurrentOverRs485) {
  settings.baudIndex = 3;
  settings.turnaroundDelay = rs485TurnaroundDelay(3);
  txsim::Simulator& transmitter = connect("KVTX-21-U", LinkMode::Rs485);
  run<OutputCurrentDialog>(
      "wait 2000\nexpect 109/101 \"4.667\"\ntype 101 \"15.5\"\nclick 132\nwait 3000\n"
      "expect 109/131 \"Wyjście ustawione\"\nclick 1\n");
  expectGolden("output_current_rs485");
  EXPECT_EQ(transmitter.transmitter().fixedOutput(), 15.5f) << "kept after the dialog";
  EXPECT_EQ(transmitter.transmitter().modeRegister(), 0x0008);
}

}  // namespace
}  // namespace kvtx
