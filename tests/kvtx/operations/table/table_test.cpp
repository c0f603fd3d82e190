// Dialog 124 against the simulator: the table written and read back with its fixed waits and
// HART polarity, the count field's rules, the rows, a point chosen by a click, and the value
// texts.
#include "kvtx/operations/characteristic_table_dialog.h"

#include "kvtx/operations/table_value_text.h"
#include "tests/kvtx/operations/support/simulator_fixture.h"
#include "tests/support/case_name.h"

namespace kvtx {
namespace {

struct TextCase {
  double value;
  int decimals;
  std::string text;
};

class TableValueText : public ::testing::TestWithParam<TextCase> {};

// The expected text is rounded to the given decimals: 123.456 with 2 becomes 123.46, 0.005 becomes
// 0.01 and 99.999 carries over to 100.00. An exact zero is "0.0" whatever the decimals, while
// 0.001, which only rounds to zero, keeps both places as "0.00".
TEST_P(TableValueText, FollowsTheFixedPointRule) {
  EXPECT_EQ(tableValueText(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableValueText,
    ::testing::Values(TextCase{0.0, 2, "0.0"}, TextCase{0.05, 2, "0.05"},
                      TextCase{-0.05, 2, "-0.05"}, TextCase{123.456, 2, "123.46"},
                      TextCase{123.456, 3, "123.456"}, TextCase{-2.5, 2, "-2.50"},
                      TextCase{0.001, 2, "0.00"}, TextCase{0.005, 2, "0.01"},
                      TextCase{1234567.891, 2, "1234567.8"}, TextCase{1e9, 2, "0.0"},
                      TextCase{99.999, 2, "100.00"}),
    [](const auto& info) {
      // The decimals are part of the name because 123.456 occurs with 2 and with 3, and GoogleTest
      // needs a unique name for each case.
      return w16::testing::caseName(w16::testing::numberName(info.param.value) + " with " +
                                    std::to_string(info.param.decimals));
    });

TEST(TableValueText, ThreeDecimalsOnTheMillivoltModels) {
  EXPECT_EQ(tableDecimals("KVTX-21-U"), 3);
  EXPECT_EQ(tableDecimals("ZB-22/U"), 3);
  EXPECT_EQ(tableDecimals("KVTX-22"), 2);
}

// x of point 32 and y of point 1 are two values; the document's 63 elements keep y of point 1.
TEST(CharacteristicTable, XOfPoint32AndYOfPoint1AreApart) {
  CharacteristicTable table;
  table.x(32) = 7.0f;
  table.y(1) = 3.0f;
  EXPECT_EQ(table.x(32), 7.0f);
  EXPECT_EQ(table.y(1), 3.0f);
  // The asserted elements show the layout: x of point 31 is element 30, y of point 1 element 31
  // and y of point 32 element 62. Continuing the x run would put x of point 32 on element 31 as
  // well, so it has element 63 to itself.
  EXPECT_EQ(table.values[31], 3.0f);
  EXPECT_EQ(table.values[63], 7.0f);
  EXPECT_EQ(CharacteristicTable::xElement(31), 30u);
  EXPECT_EQ(CharacteristicTable::yElement(32), 62u);
}

class Table : public testing::SimulatorTest {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    // Set after the base SetUp, which replaces the whole configuration and would wipe an earlier
    // model name.
    transmitterConfig().modelName = "KVTX-22";
  }
  // Point p gets x = 10p and y = p + 0.25, so point 3 is 30 and 3.25. Quarters are exact in a
  // float, which lets the tests compare with EXPECT_EQ.
  void fivePoints() {
    CharacteristicTable& table = characteristicTable();
    table.pointCount = 5;
    for (int point = 1; point <= 5; ++point) {
      table.x(point) = static_cast<float>(point * 10);
      table.y(point) = static_cast<float>(point) + 0.25f;
    }
  }
};

TEST_F(Table, FivePointsWrittenAndReadBack) {
  txsim::Simulator& transmitter = useTransmitter("KVTX-22");
  fivePoints();
  // The dialog runs modally, so this returns only after the script's last click has closed it; the
  // checks below see the finished transfer.
  run<CharacteristicTableDialog>("click 132\nwait 10000\nexpect 142 \"Koniec zapisu\"\nclick 2\n");
  w16::testing::expectGoldenText("write_five_points", transcriptFrom("dialog 124 create"));
  EXPECT_EQ(transmitter.transmitter().tableCount(), 5);
  EXPECT_EQ(transmitter.transmitter().tablePoint(5), (std::array<float, 2>{50.0f, 5.25f}));
  // The first data bytes of the five points.
  std::vector<std::string> indexes;
  // Each byte takes three characters in the transcript, so offset 42 is byte 14: ten FF, then 02
  // 80 DC 09, then the first data byte. It rises by 4 per point, from 00 for point 1 to 10 hex
  // (16) for point 5.
  for (const std::string& frame : writes())
    if (frame.find("02 80 DC 09") != std::string::npos) indexes.push_back(frame.substr(42, 2));
  EXPECT_EQ(indexes, (std::vector<std::string>{"00", "04", "08", "0C", "10"}));

  // The program's table is emptied so that the values checked below can only come from the
  // transmitter, which still holds the points just written. The transcript is cleared too, or
  // transcriptFrom would start at the first dialog's creation.
  characteristicTable() = CharacteristicTable{};
  lines.clear();
  run<CharacteristicTableDialog>("click 133\nwait 10000\nexpect 142 \"Koniec odczytu\"\nclick 2\n");
  w16::testing::expectGoldenText("read_five_points", transcriptFrom("dialog 124 create"));
  EXPECT_EQ(characteristicTable().pointCount, 5);
  EXPECT_EQ(characteristicTable().x(3), 30.0f);
  EXPECT_EQ(characteristicTable().y(3), 3.25f);
  EXPECT_EQ(lastTextOf(124, 172), "3.25");
  EXPECT_EQ(lastTextOf(124, 103), "5");
}

TEST_F(Table, ATransmitterWithoutPointsEndsTheReadOut) {
  useTransmitter("KVTX-22");
  // The program's table starts with five points, so the count of 0 afterwards must come from the
  // read-out.
  fivePoints();
  run<CharacteristicTableDialog>("click 133\nwait 5000\nclick 2\n");
  EXPECT_EQ(characteristicTable().pointCount, 0);
  EXPECT_EQ(lastTextOf(124, 103), "0");
  // DC is the command that carried the points in the write test; with a count of zero no such
  // frame goes out.
  EXPECT_TRUE(linesOf({"serial COM1 write FF FF FF FF FF FF FF FF FF FF 02 80 DC"}).empty());
}

TEST_F(Table, TheCountFieldsRules) {
  useTransmitter("KVTX-22");
  fivePoints();
  // 40 is above the limit of 32: after the box the field falls back to 0. 20 is above 16 only,
  // which is a warning for some transmitters: after the box the 20 stays and reaches the table.
  run<CharacteristicTableDialog>(
      "type 103 \"40\"\nanswer IDOK\nexpect 103 \"0\"\n"
      "type 103 \"20\"\nanswer IDOK\nexpect 103 \"20\"\nclick 2\n");
  EXPECT_EQ(boxes(),
            (std::vector<std::string>{
                "Maksymalna ilość danych = 32",
                "W przetwornikach od numeru fabrycznego ..../00 maksymalna ilość danych = 16"}));
  // The first nine characters of a transcript line are its time, so the comparison starts behind
  // them.
  EXPECT_EQ(linesOf({"msgbox show"})[0].substr(9),
            "msgbox show \"Maksymalna ilość danych = 32\" \"\" style=0x0000");
  EXPECT_EQ(characteristicTable().pointCount, 20);
}

TEST_F(Table, RowsScrollAndAPointIsEditedWhereItIsChosen) {
  useTransmitter("KVTX-22");
  fivePoints();
  // Control 176 shows the number of the first visible row: a page down moves it from 1 to 6, a
  // line up to 5, and the thumb position leaves it there. The typed y still goes to the chosen
  // point 1, although the rows now begin at 5; a page up stops at 1 and shows it. After the click
  // on 134 a zero reads "0.0" in the row but "0" in the edit field.
  run<CharacteristicTableDialog>(
      "expect 206 \"1\"\nexpect 101 \"10\"\nscroll 123 SB_PAGEDOWN\nexpect 176 \"6\"\n"
      "scroll 123 SB_LINEUP\nexpect 176 \"5\"\nscroll 123 SB_THUMBPOSITION 20\nexpect 176 \"5\"\n"
      "type 102 \"-0.05\"\nscroll 123 SB_PAGEUP\nexpect 176 \"1\"\nexpect 170 \"-0.05\"\n"
      "click 134\nexpect 103 \"0\"\nexpect 170 \"0.0\"\nexpect 102 \"0\"\nclick 2\n");
  EXPECT_EQ(characteristicTable().pointCount, 0);
  EXPECT_EQ(characteristicTable().y(1), 0.0f);
}

TEST_F(Table, AClickOnARowChoosesItsPoint) {
  useTransmitter("KVTX-22");
  fivePoints();
  // The click hits a row, and the scroll position turns the row into a point: after one line down
  // the tenth row is point 11. Control 150 then shows x of point 2 (20.00). Point 11 can be edited
  // although the table's count is five.
  run<CharacteristicTableDialog>(
      "mouse 124 left 100 22\nexpect 206 \"1\"\n"                     // the first row: point 1
      "mouse 124 left 100 52\nexpect 206 \"3\"\nexpect 101 \"30\"\n"  // the third row
      "mouse 124 left 20 60\nexpect 206 \"3\"\n"                      // left of the rows: nothing
      "scroll 123 SB_LINEDOWN\nmouse 124 left 200 150\nexpect 206 \"11\"\n"
      "type 101 \"-7.5\"\nexpect 150 \"20.00\"\nexpect 169 \"-7.50\"\nclick 2\n");
  EXPECT_EQ(characteristicTable().x(11), -7.5f);
}

}  // namespace
}  // namespace kvtx
