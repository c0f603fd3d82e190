// Dialog 126: the warning, then restore, 15 mA, restore, release, and the dialog closing itself.
#include "kvtx/operations/factory_restore_dialog.h"

#include "tests/kvtx/operations/calibration/calibration_fixture.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using testing::CalibrationTest;

constexpr std::string_view kRestore = "FF FF FF FF FF FF FF FF FF FF 02 80 8B 01 01 09";
constexpr std::string_view kFifteen = "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 41 70 00 00 9F";

// A transmitter that answers: command 139, command 40 with 15.0, command 139, command 40 with
// 0.0, and the dialog closes with IDOK by itself. The working calibration is the factory's
// again. The answer to the first restore is not read; a line that keeps it (this one, as a
// pseudo-terminal does) hands it over with the answer to 15 mA, which is then asked again, so
// the dialog closes at 7.1 s instead of the 5.9 s of a modem that loses it while RTS is up.
TEST_F(CalibrationTest, AFactoryRestoreClosesItself) {
  txsim::Simulator& transmitter = connect("KVTX-21-U");
  writeEepromFloat(24, 5.62);  // CY0_I from an earlier calibration
  w16::setProgramTitle("KVTX WIN");
  EXPECT_EQ(run<FactoryRestoreDialog>("answer IDOK\n"), w16::IDOK);
  expectGolden("factory_restore_hart");
  EXPECT_EQ(writes(), (std::vector<std::string>{
                          std::string(kRestore), std::string(kFifteen), std::string(kFifteen),
                          std::string(kRestore),
                          "FF FF FF FF FF FF FF FF FF FF 02 80 28 04 00 00 00 00 AE", "FF"}));
  EXPECT_FLOAT_EQ(eepromFloat(24), 0.0125f) << "the factory's CY0_I";
  EXPECT_FALSE(transmitter.transmitter().fixedOutput());
  const std::vector<std::string> ended = linesOf({"dialog 126 end"});
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], at(7100, "dialog 126 end 1"));
}

// Cancel in the warning: nothing reaches the transmitter.
TEST_F(CalibrationTest, CancelInTheFactoryRestoreWarning) {
  connect("KVTX-21-U");
  EXPECT_EQ(run<FactoryRestoreDialog>("answer IDCANCEL\n"), w16::IDCANCEL);
  EXPECT_TRUE(linesOf({"serial"}).empty());
}

// A transmitter that never answers command 139: after the first restore (not examined) and the
// 15 mA, the restore is sent again and again, the output staying at 15 mA, until "Zamknij".
TEST_F(CalibrationTest, AFactoryRestoreThatIsNeverAnswered) {
  txsim::SimulatorOptions options;
  options.faults.ignoredCommands = {139};
  txsim::Simulator& transmitter = connect("KVTX-21-U", LinkMode::Hart, options);
  run<FactoryRestoreDialog>("answer IDOK\nwait 10000\nclick 1\n");
  const std::vector<std::string> sent = writes();
  ASSERT_GE(sent.size(), 6u);
  EXPECT_EQ(sent[1], kFifteen);
  for (std::size_t i = 2; i + 1 < sent.size(); ++i) EXPECT_EQ(sent[i], kRestore) << i;
  EXPECT_EQ(sent.back(), "FF");
  EXPECT_EQ(transmitter.transmitter().fixedOutput(), 15.0f);
}

}  // namespace
}  // namespace kvtx
