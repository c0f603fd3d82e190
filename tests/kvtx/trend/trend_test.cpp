// The trend of the live display: rows of a polling cycle, the hour kept, the CSV, and the
// window's buttons in a headless run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "kvtx/trend/trend_recorder.h"
#include "kvtx/trend/trend_window.h"
#include "resources/kvtx/kvtx_resources.h"
#include "tests/support/temp_root.h"
#include "tests/w16/ui/support/ui_fixture.h"
#include "w16/core/root.h"
#include "w16/ui/control.h"

namespace kvtx {
namespace {

using Quantity = LiveQuantity;

class Trend : public w16::testing::UiTest {
 protected:
  // liveValue is given no time, so the clock has to be moved first for the sample to carry the
  // right one. Calls within a test go forward in time.
  void at(w16::Milliseconds time, Quantity quantity, double value, std::string_view unit) {
    w16::clock().advanceTo(time);
    recorder.liveValue(quantity, value, unit);
  }
  TrendRecorder recorder;
};

// A row stays open while the quantities that arrive are still missing from it. The output at 5600
// finds the row begun at 4000 already holding one, from 4800, and so opens a third row with an
// empty PV. Its first column is 5600 - 1000 = 4.6 s after the first row, while the clock column
// drops the fraction.
TEST_F(Trend, ACycleIsOneRowAndAValueAloneMakesItsOwn) {
  at(1000, Quantity::PrimaryValue, 25.5, "°C");
  at(1800, Quantity::Output, 4.72, "mA");
  at(2500, Quantity::InternalTemperature, 23.5, "°C");
  at(4000, Quantity::PrimaryValue, 25.25, "°C");
  at(4800, Quantity::Output, 4.7, "mA");
  at(5600, Quantity::Output, 4.69, "mA");  // the PV of this cycle was not read
  ASSERT_EQ(recorder.samples().size(), 3u);
  EXPECT_EQ(recorder.csv(0),
            "czas_s,czas,pv,pv_jednostka,wyjscie,wyjscie_jednostka,temperatura_C\n"
            "0.0,1970-01-01 00:00:01,25.5000,°C,4.7200,mA,23.5000\n"
            "3.0,1970-01-01 00:00:04,25.2500,°C,4.7000,mA,\n"
            "4.6,1970-01-01 00:00:05,,,4.6900,mA,\n");
}

TEST_F(Trend, TheLastHourIsKept) {
  // Ninety-one lone values make a row each. At minute 90 the limit lies at minute 30, which is
  // itself kept, so rows 30 to 90 remain: 61.
  for (int minute = 0; minute <= 90; ++minute)
    at(minute * 60000LL, Quantity::PrimaryValue, minute, "Ohm");
  ASSERT_EQ(recorder.samples().size(), 61u);
  EXPECT_EQ(recorder.samples().front().time, 30 * 60000LL);
  EXPECT_EQ(*recorder.samples().front().primaryValue, 30.0);
  EXPECT_EQ(recorder.primaryUnit(), "Ohm");
}

TEST_F(Trend, ThePlotsFollowTheRecorderAndTheButtonsExportAndClear) {
  w16::testing::TempRoot root;
  ASSERT_TRUE(w16::ensureRoot());
  resources::registerResources();
  // The script has to be in place before the export click, since it answers the file dialog: it
  // types the name and presses button 1. The doubled backslash that reaches the script stands for
  // one in the path.
  useScript("type 1536/1152 \"C:\\\\TREND.CSV\"\nclick 1536/1\n");
  TrendWindow window(recorder);
  window.showAt({600, 100});
  at(1000, Quantity::PrimaryValue, 25.5, "°C");
  at(1800, Quantity::Output, 4.72, "mA");
  at(2500, Quantity::InternalTemperature, 23.5, "°C");
  at(121000, Quantity::PrimaryValue, 27.5, "°C");
  const w16::Chart& pv = window.plot(trend_id::kPrimaryPlot);
  ASSERT_EQ(pv.series().size(), 1u);
  EXPECT_EQ(pv.series()[0].name, "PV [°C]");
  // The output and the temperature join the first row, so only the two PV values make points. The
  // second lies at (121000 - 1000) / 60000 = 2.0 minutes.
  ASSERT_EQ(pv.series()[0].points.size(), 2u);
  EXPECT_EQ(pv.series()[0].points[1].x, 2.0);
  EXPECT_EQ(pv.series()[0].points[1].y, 27.5);
  // Two minutes read: the time axis to 2 in steps of one; PV 25.5 ... 27.5 on 25 ... 29.
  EXPECT_EQ(pv.xAxis().maximum, 2.0);
  // Both ends count as ticks: 0, 1 and 2.
  EXPECT_EQ(pv.xAxis().ticks, 3);
  EXPECT_EQ(pv.yAxis().minimum, 25.0);
  EXPECT_EQ(pv.yAxis().maximum, 29.0);
  EXPECT_EQ(window.plot(trend_id::kOutputPlot).series()[0].name, "Wyjście [mA]");

  ASSERT_TRUE(window.control(companion_id::kExport)->click());
  std::ifstream csv(root.driveC() / "TREND.CSV");
  std::stringstream text;
  text << csv.rdbuf();
  const std::string written = text.str();
  // Three line ends: the heading and the two rows.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3) << written;

  ASSERT_TRUE(window.control(companion_id::kClear)->click());
  EXPECT_TRUE(recorder.samples().empty());
  // Clearing takes the points but leaves the series in place, so index 0 is still valid here.
  EXPECT_TRUE(window.plot(trend_id::kPrimaryPlot).series()[0].points.empty());
  ASSERT_TRUE(window.control(companion_id::kClose)->click());
  EXPECT_FALSE(window.isCreated());
}

}  // namespace
}  // namespace kvtx
