// The service calibration (dialog 134) against the simulator: each button's sequence, the
// saved-point toggle, the PV read on timer 2, and the three attempts of "Zamknij".
#include "kvtx/operations/service_calibration_dialog.h"

#include "tests/kvtx/operations/calibration/calibration_fixture.h"

namespace kvtx {
namespace {

using testing::CalibrationTest;

// Every button once in HART, "Kalibruj" of point A twice: the first reply shows "Prąd dla
// 5,6mA zapisany", the second "Wyjście skalibrowane".
TEST_F(CalibrationTest, AServiceSessionInHart) {
  txsim::SimulatorOptions options;
  options.transmitter.internalTemperature = 21.23449f;
  txsim::Simulator& transmitter = connect("KVTX-21-U", LinkMode::Hart, options);
  writeEepromFloat(88, 0.0125);  // CAL0_U and CALS_U a little off the reference points
  writeEepromFloat(92, 79.875);
  run<ServiceCalibrationDialog>(
      "wait 1500\nclick 132\nwait 1500\nexpect 134/131 \"Dana zapisana\"\n"
      "click 133\nwait 1500\nexpect 134/131 \"Dana zapisana\"\n"
      "click 134\nwait 1500\nexpect 134/131 \"Wpisz wartość prądu\"\nexpect 134/103 \"5.6\"\n"
      "type 103 \"5.62\"\nclick 173\nwait 1500\nexpect 134/131 \"Prąd dla 5,6mA zapisany\"\n"
      "click 173\nwait 1500\nexpect 134/131 \"Wyjście skalibrowane\"\n"
      "click 160\nwait 1500\nexpect 134/104 \"18.4\"\ntype 104 \"18.37\"\n"
      "click 174\nwait 1500\nexpect 134/131 \"Prąd dla 18,4mA zapisany\"\n"
      "click 145\nwait 1500\nexpect 134/105 \"21.235\"\ntype 105 \"22.5\"\n"
      "click 144\nwait 1500\nexpect 134/131 \"Kalibracja temperatury kompensacji zakończona\"\n"
      "click 143\nwait 1500\nexpect 134/102 \"25.0 °C\"\nclick 1\n");
  expectGolden("service_session_hart");
  EXPECT_EQ(transmitter.history(),
            (std::vector<std::string>{"HART 40", "HART 137", "HART 136", "HART 40", "HART 145",
                                      "HART 145", "HART 40", "HART 146", "HART 202", "HART 203",
                                      "HART 1", "HART 40"}));
  const txsim::Page& eeprom = transmitter.transmitter().eeprom();
  EXPECT_NEAR(floatAt(eeprom, 24), 5.62f, 1e-5) << "CY0_I";
  EXPECT_NEAR(floatAt(eeprom, 28), 18.37f, 1e-5) << "CYS_I";
  EXPECT_EQ(floatAt(eeprom, 88), 0.0f) << "CAL0_U";
  EXPECT_EQ(floatAt(eeprom, 92), 80.0f) << "CALS_U";
  EXPECT_NEAR(floatAt(eeprom, 56), 22.5f - 21.23449f, 1e-4) << "compensation";
  EXPECT_FALSE(transmitter.transmitter().fixedOutput());
}

// "Ustaw 18,4" on an RQNS with a voltage output: 9.0 V (41 10 00 00), said and offered.
TEST_F(CalibrationTest, PointBOfAnRqnsVoltageOutput) {
  txsim::SimulatorOptions options;
  options.transmitter.outputKind = 0x40;
  txsim::Simulator& transmitter = connect("RQNS-21-U", LinkMode::Hart, options);
  run<ServiceCalibrationDialog>(
      "wait 1500\nclick 160\nexpect 134/131 \"Ustawianie 9,0V \"\nexpect 134/104 \"9\"\n"
      "wait 1500\nexpect 134/131 \"Wpisz wartość napięcia\"\nclose\n");
  EXPECT_EQ(writes().at(1), "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 41 10 00 00 FF");
  EXPECT_EQ(transmitter.transmitter().fixedOutput(), 9.0f) << "left fixed by the close box";
  EXPECT_FALSE(state.portOpen);
}

// RS485: the compensation written with function 116 is the typed temperature minus the
// measured one plus the correction read from register 0x0154.
TEST_F(CalibrationTest, CompensationOverRs485AddsTheCorrection) {
  txsim::SimulatorOptions options;
  options.transmitter.internalTemperature = 21.23449f;
  settings.baudIndex = 3;
  settings.turnaroundDelay = rs485TurnaroundDelay(3);
  connect("KVTX-21-U", LinkMode::Rs485, options);
  writeEepromFloat(56, 0.75);  // a compensation stored before: the transmitter measures 21.98449
  run<ServiceCalibrationDialog>(
      "wait 1500\nclick 145\nwait 1500\nexpect 134/105 \"21.985\"\ntype 105 \"24.75\"\n"
      "click 144\nwait 1500\nexpect 134/131 \"Kalibracja temperatury kompensacji zakończona\"\n"
      "click 1\nwait 500\n");
  expectGolden("service_compensation_rs485");
  EXPECT_FLOAT_EQ(calibrationValues().compensationCorrection, 0.75f);
  EXPECT_NEAR(eepromFloat(56), 24.75f - 21.23449f, 1e-4);
}

// As in the guided calibration: a compensation whose answer was spoilt is not added twice.
TEST_F(CalibrationTest, AServiceCompensationWhoseAnswerWasSpoiltIsNotAddedTwice) {
  txsim::SimulatorOptions options;
  options.transmitter.internalTemperature = 21.23449f;
  connect("KVTX-21-U", LinkMode::Hart, options);
  spoilFirstAnswerTo(hart::kWriteCompensation.number);
  run<ServiceCalibrationDialog>(
      "wait 1500\nclick 145\nwait 1500\ntype 105 \"22.5\"\nclick 144\nwait 4000\n"
      "expect 134/131 \"Kalibracja temperatury kompensacji zakończona\"\nclose\n");
  EXPECT_NEAR(eepromFloat(56), 22.5f - 21.23449f, 1e-4);
}

// "Zamknij" with no transmitter answering: the fixed output is left three times, then the
// dialog closes anyway.
TEST_F(CalibrationTest, ZamknijWithoutATransmitterTriesThreeTimes) {
  txsim::SimulatorOptions options;
  options.faults.silent = true;
  connect("KVTX-21-U", LinkMode::Hart, options);
  EXPECT_EQ(run<ServiceCalibrationDialog>("wait 1500\nclick 1\n"), w16::IDCANCEL);
  const std::string leave = "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 00 00 00 00 AE";
  EXPECT_EQ(writes(),
            (std::vector<std::string>{"FF FF FF FF FF FF FF FF FF FF 02 80 28 04 41 40 00 00 AF",
                                      leave, leave, leave}));
  EXPECT_FALSE(state.portOpen);
}

}  // namespace
}  // namespace kvtx
