// The copy engine stopped in the middle of a file, and the gauge's arithmetic.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scrx16/actions/copy_engine.h"
#include "scrx16/actions/gauge.h"
#include "tests/scrx16/engine/engine_fixture.h"

namespace scrx16::testing {
namespace {

namespace fs = std::filesystem;

// Cancel arrives while the engine lets messages through for the `at`-th time.
class CancellingHost : public TestHost {
 public:
  CancellingHost(bool& stop, int at) : stop_(stop), at_(at) {}
  void pumpMessages() override {
    if (++pumps == at_) stop_ = true;
  }
  int pumps = 0;

 private:
  bool& stop_;
  int at_;
};

class CopyStopped : public EngineTest {
 protected:
  void SetUp() override {
    writeFile("SRC/BIG.BIN", std::string(3 * 1024 * 1024 + 100, 'x'));
    writeFile("SRC/SMALL.TXT", "small\r\n");
    fs::create_directories(root.driveC() / "APP");
  }
};

TEST_F(CopyStopped, MidFileTheTargetGoesAndNoFurtherFileIsCopied) {
  bool stop = false;
  // Pumps come in pairs around each transfer of a megabyte: the fourth is inside the second.
  CancellingHost host(stop, 4);
  CopyEngine engine(host, nullptr, stop);
  EXPECT_EQ(engine.BlockCopy("C:\\SRC\\*.*", "C:\\SRC\\", "C:\\APP\\", {}), kCopyDone);
  EXPECT_EQ(host.pumps, 5) << "the transfer under way ends, then one more look at the messages";
  EXPECT_FALSE(fs::exists(root.driveC() / "APP" / "BIG.BIN"));
  EXPECT_FALSE(fs::exists(root.driveC() / "APP" / "SMALL.TXT"));
  EXPECT_EQ(fs::file_size(root.driveC() / "SRC" / "BIG.BIN"), 3u * 1024 * 1024 + 100);
}

TEST_F(CopyStopped, AnAppendIsCutBackToWhatTheTargetHeld) {
  writeFile("APP/ALL.BIN", "kept\r\n");
  bool stop = false;
  CancellingHost host(stop, 4);
  CopyEngine engine(host, nullptr, stop);
  EXPECT_EQ(engine.FCopyFile("C:\\SRC\\BIG.BIN", "C:\\APP\\ALL.BIN", false, true), kCopyDone);
  EXPECT_EQ(readFile("APP/ALL.BIN"), "kept\r\n");
}

struct GaugeCase {
  const char* name;
  std::int32_t total, position;
  int width;
  int boundary;
  int percent;  // -1: no text
};

class GaugeArithmetic : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(GaugeArithmetic, DoneWidthAndPercentage) {
  const GaugeCase& c = GetParam();
  Gauge gauge;
  gauge.SetTotal(c.total);
  gauge.SetPosition(c.position);
  EXPECT_EQ(gauge.boundary(c.width), c.boundary);
  int percent = -1;
  gauge.percentage(percent);
  EXPECT_EQ(percent, c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GaugeArithmetic,
    ::testing::Values(GaugeCase{"NoTotal", 0, 0, 331, 0, -1}, GaugeCase{"Start", 100, 0, 331, 0, 0},
                      GaugeCase{"Half", 100, 50, 331, 165, 50},
                      GaugeCase{"Full", 100, 100, 331, 330, 100},
                      GaugeCase{"PastTheTotal", 100, 250, 331, 330, 100},
                      GaugeCase{"Negative", 100, -5, 331, -16, -5},
                      // A 512 MiB file in per-file mode: the products need more than 32 bits.
                      GaugeCase{"BigFile", 536870912, 268435456, 331, 165, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scrx16::testing
