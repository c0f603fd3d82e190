// Dialog 112: the warning, the three switches, the compensation rule and the choice it leaves.
#include "kvtx/operations/calibration_settings_dialog.h"

#include "tests/kvtx/operations/calibration/calibration_fixture.h"
#include "tests/support/case_name.h"

namespace kvtx {
namespace {

using testing::CalibrationTest;

// One run of the dialog: the transmitter decides whether compensation may be marked, the clicks
// set the marks, and the last two fields are the choice expected afterwards.
struct SettingsCase {
  std::string_view name;
  std::string_view model;   // the last read-out's transmitter
  // Each digit is an index into the control ids in the test, so "06" clicks 110 and then 119.
  std::string_view clicks;  // after the warning's OK
  std::string_view closeWith;
  // Sum of the marks: 1 input, 2 output, 4 compensation, 8 set trim, 16 cancel trim. Clicks "02"
  // leave 1 + 8 = 9.
  std::uint16_t stageBits;
  std::uint16_t reverse;
};

class CalibrationSettings : public CalibrationTest,
                            public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(CalibrationSettings, LeaveTheChoiceFromTheMarks) {
  const SettingsCase& param = GetParam();
  connect(param.model);
  // Starts from a choice no case expects, so a dialog that kept or merged old bits would fail even
  // where nothing is marked.
  calibrationChoice() = {0xFF, 1};
  std::string script = "answer IDOK\n";
  for (const char id : param.clicks) {
    // The digits have to stay within 0 to 6, the seven entries of this table.
    const std::string_view ids[] = {"110", "111", "112", "113", "114", "115", "119"};
    script += "click " + std::string(ids[id - '0']) + "\n";
  }
  script += std::string(param.closeWith) + "\n";
  const int code = run<CalibrationSettingsDialog>(script);
  // "click 1" alone ends with IDOK, yet the choice below is checked for the other two ways out as
  // well, since they store it too.
  EXPECT_EQ(code, param.closeWith == "click 1" ? w16::IDOK : w16::IDCANCEL);
  EXPECT_EQ(calibrationChoice().stageBits, param.stageBits);
  EXPECT_EQ(calibrationChoice().reverse, param.reverse);
  // The warning is the one message box of the run, so a refused compensation must leave its mark
  // off without a message.
  EXPECT_EQ(linesOf({"msgbox show"}),
            (std::vector<std::string>{
                at(0,
                   "msgbox show \"UWAGA! Błędna kalibracja przetwornika spowoduje jego "
                   "niepoprawne funkcjonowanie. Czy kontynuować?\" \"\" style=0x0011")}));
}

// Clicks: 0 "wejścia", 1 "wyjścia", 2 "ustaw", 3 "anuluj", 4 "kompensacji", 5 "all",
// 6 "odwrotnie".
INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationSettings,
    ::testing::Values(
        SettingsCase{"nothing_marked", "KVTX-21-R", "", "click 1", 0, 0},
        SettingsCase{"input_reversed", "KVTX-21-R", "06", "click 1", 1, 1},
        SettingsCase{"a_second_click_turns_a_switch_off", "KVTX-21-R", "011", "click 1", 1, 0},
        SettingsCase{"compensation_refused_for_pt100_on_a_kvtx21", "KVTX-21-R", "4", "click 1", 0,
                     0},
        SettingsCase{"all_without_compensation_on_a_kvtx21_with_pt100", "KVTX-21-R", "5", "click 1",
                     3, 0},
        SettingsCase{"compensation_for_a_thermocouple", "KVTX-21-U", "4", "click 1", 4, 0},
        SettingsCase{"compensation_on_a_kvtx22_with_pt100", "KVTX-22", "5", "click 1", 7, 0},
        SettingsCase{"all_twice_turns_everything_off", "KVTX-21-U", "55", "click 1", 0, 0},
        SettingsCase{"all_turns_each_switch_round", "KVTX-21-U", "05", "click 1", 6, 0},
        SettingsCase{"set_trim_with_the_input", "KVTX-21-R", "02", "click 1", 9, 0},
        SettingsCase{"the_trim_radio_pair_keeps_one", "KVTX-21-R", "23", "click 1", 16, 0},
        SettingsCase{"anuluj_still_stores_the_choice", "KVTX-21-U", "01", "click 2", 3, 0},
        SettingsCase{"the_close_box_too", "KVTX-21-U", "6", "close", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancel in the warning: no calibration; the choice is what the cleared marks say.
TEST_F(CalibrationTest, CancelInTheWarningEndsTheSettings) {
  connect("KVTX-21-U");
  // Input, output and compensation (1 + 2 + 4) with the reversed order, so the zeros below prove
  // that cancelling overwrites an earlier choice.
  calibrationChoice() = {7, 1};
  // The script holds no click or close: after the cancelled warning the dialog has to end by
  // itself.
  EXPECT_EQ(run<CalibrationSettingsDialog>("answer IDCANCEL\n"), w16::IDCANCEL);
  EXPECT_EQ(calibrationChoice().stageBits, 0);
  EXPECT_EQ(calibrationChoice().reverse, 0);
  EXPECT_TRUE(linesOf({"check"}).empty()) << "nothing was shown after the warning";
}

}  // namespace
}  // namespace kvtx
