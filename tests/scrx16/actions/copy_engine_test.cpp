// The copy engine stopped in the middle of a file, and the gauge's arithmetic.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "scrx16/actions/copy_engine.h"
#include "scrx16/actions/gauge.h"
#include "tests/scrx16/engine/engine_fixture.h"
#include "w16/core/lz.h"
#include "w16/core/write_behind.h"

namespace scrx16::testing {
namespace {

namespace fs = std::filesystem;
using w16::WriteBehind;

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
  // Messages go through before each transfer of a megabyte: the second pump is before the
  // second of its three transfers.
  CancellingHost host(stop, 2);
  CopyEngine engine(host, nullptr, stop);
  EXPECT_EQ(engine.BlockCopy("C:\\SRC\\*.*", "C:\\SRC\\", "C:\\APP\\", {}), kCopyDone);
  EXPECT_EQ(host.pumps, 3) << "the transfer under way ends, then one more look at the messages";
  EXPECT_FALSE(fs::exists(root.driveC() / "APP" / "BIG.BIN"));
  EXPECT_FALSE(fs::exists(root.driveC() / "APP" / "SMALL.TXT"));
  EXPECT_EQ(fs::file_size(root.driveC() / "SRC" / "BIG.BIN"), 3u * 1024 * 1024 + 100);
}

TEST_F(CopyStopped, AnAppendIsCutBackToWhatTheTargetHeld) {
  writeFile("APP/ALL.BIN", "kept\r\n");
  bool stop = false;
  CancellingHost host(stop, 2);
  CopyEngine engine(host, nullptr, stop);
  EXPECT_EQ(engine.FCopyFile("C:\\SRC\\BIG.BIN", "C:\\APP\\ALL.BIN", false, true), kCopyDone);
  EXPECT_EQ(readFile("APP/ALL.BIN"), "kept\r\n");
}

// An SZDD file of literals only: a flag byte of ones before every eight bytes.
std::string storedSzdd(const std::string& data) {
  w16::lz::SzddHeader header;
  header.expandedLength = static_cast<std::uint32_t>(data.size());
  const auto head = w16::lz::encodeHeader(header);
  std::string file(head.begin(), head.end());
  for (std::size_t i = 0; i < data.size(); i += 8) file += '\xFF' + data.substr(i, 8);
  return file;
}

TEST_F(CopyStopped, AnExpandingCopyStopsAsAPlainOneDoes) {
  const std::string data(3 * 1024 * 1024 + 100, 'y');
  writeFile("SRC/PACKED.BI_", storedSzdd(data));
  bool stop = false;
  CancellingHost host(stop, 4);
  CopyEngine engine(host, nullptr, stop);
  EXPECT_EQ(engine.FCopyFile("C:\\SRC\\PACKED.BI_", "C:\\APP\\PACKED.BIN", true, false), kCopyDone);
  EXPECT_FALSE(fs::exists(root.driveC() / "APP" / "PACKED.BIN"));

  stop = false;
  CancellingHost patient(stop, 1000);
  CopyEngine whole(patient, nullptr, stop);
  EXPECT_EQ(whole.FCopyFile("C:\\SRC\\PACKED.BI_", "C:\\APP\\PACKED.BIN", true, false), kCopyDone);
  EXPECT_TRUE(readFile("APP/PACKED.BIN") == data);
}

// A write that fails is reported at the next hand-over and at the end, with the thread and
// without.
TEST(WriteBehindTest, AFailedWriteIsReported) {
  for (const auto mode : {WriteBehind::Mode::Background, WriteBehind::Mode::AtOnce}) {
    std::string written;
    int writes = 0;
    WriteBehind writer(4, mode, [&](const unsigned char* data, std::size_t size) {
      written.append(reinterpret_cast<const char*>(data), size);
      return ++writes < 2;
    });
    std::memcpy(writer.buffer(), "abcd", 4);
    EXPECT_TRUE(writer.submit(4));
    std::memcpy(writer.buffer(), "efgh", 4);
    writer.submit(4);
    std::memcpy(writer.buffer(), "ijkl", 4);
    EXPECT_FALSE(writer.submit(4));
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(written, "abcdefgh");
  }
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
