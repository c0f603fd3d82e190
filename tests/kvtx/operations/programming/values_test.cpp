// The rules under the programming dialog: the limits of each sensor type, the text form of the
// float fields, and the bytes of the blocks.
#include <gtest/gtest.h>

#include "kvtx/link/value_encoding.h"
#include "kvtx/operations/float_field.h"
#include "kvtx/operations/programming_blocks.h"
#include "kvtx/operations/sensor_limits.h"
#include "tests/support/case_name.h"

namespace kvtx {
namespace {

// `value` is the candidate for the range end named by `end`, and `other` is the opposite end it is
// held against: the maximum in a Minimum row, the minimum in a Maximum row.
struct ClampCase {
  std::string name;
  std::int32_t sensor;
  float value;
  float other;
  RangeEnd end;
  float expected;
};

class RangeEnds : public ::testing::TestWithParam<ClampCase> {};

// The comparison is exact, without a tolerance. The expected values are whole numbers that a float
// holds without rounding.
TEST_P(RangeEnds, AreHeldWithinTheLimitsAndTheSpan) {
  const ClampCase& test = GetParam();
  EXPECT_EQ(clampRangeEnd(test.sensor, test.value, test.other, test.end), test.expected);
}

// A range end is held to the sensor's limits and to a least span from the other end. Sensor 1
// needs 10 between the ends, so a minimum of 845 against 850 becomes 850 - 10 = 840, and a maximum
// of 100 against 95 becomes 95 + 10 = 105. Sensor 6 needs 200: 1750 - 200 = 1550. The row names
// contain blanks, which gtest does not accept in a test name, so they go through caseName.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeEnds,
    ::testing::Values(
        ClampCase{"pt100 min 840 against 850 stays", 1, 840, 850, RangeEnd::Minimum, 840},
        ClampCase{"pt100 min 845 against 850 becomes 840", 1, 845, 850, RangeEnd::Minimum, 840},
        ClampCase{"pt100 min below the lowest", 1, -300, 850, RangeEnd::Minimum, -200},
        ClampCase{"pt100 max within the span of min", 1, 100, 95, RangeEnd::Maximum, 105},
        ClampCase{"tc s min 1600 against 1750 becomes 1550", 6, 1600, 1750, RangeEnd::Minimum,
                  1550},
        ClampCase{"tc s max above the highest", 6, 1900, 0, RangeEnd::Maximum, 1750},
        ClampCase{"voltage has no span", 3, 89, 90, RangeEnd::Minimum, 89},
        ClampCase{"table types take any value", 14, 5000, 0, RangeEnd::Minimum, 5000},
        ClampCase{"a code without a name takes any value", 12, -999, 0, RangeEnd::Maximum, -999}),
    [](const auto& info) { return w16::testing::caseName(info.param.name); });

// A threshold is held to the sensor's limits alone, with no span: 1700 stays for sensor 6, where a
// range minimum that close to 1750 would be pulled down to 1550. Hysteresis takes no sensor code
// and is held to 1...100 for every type.
TEST(SensorLimits, ThresholdHysteresisAndUnits) {
  EXPECT_EQ(clampThreshold(6, 1700), 1700);
  EXPECT_EQ(clampThreshold(1, 900), 850);
  EXPECT_EQ(clampThreshold(15, -1e6f), -1e6f);
  EXPECT_EQ(clampHysteresis(0.5f), 1.0f);
  EXPECT_EQ(clampHysteresis(150), 100.0f);
  EXPECT_EQ(sensorUnitLabel(0), "Ohm");
  EXPECT_EQ(sensorUnitLabel(3), "mV");
  EXPECT_EQ(sensorUnitLabel(14), "");
  EXPECT_EQ(sensorUnitLabel(9), "°C");
  const SensorDefaults tcB = sensorLimits(7).defaults;
  EXPECT_EQ(tcB.rangeMin, 220);
  EXPECT_EQ(tcB.threshold, 1800);
}

// The nearest float to 25.7 is slightly off that decimal, yet "25.7" is enough because it reads
// back as the same float. Negative zero loses its sign.
TEST(FloatField, ShowsTheShortestTextThatReadsBackAsTheSameFloat) {
  EXPECT_EQ(floatFieldText(1.0f), "1");
  EXPECT_EQ(floatFieldText(12.0f), "12");
  EXPECT_EQ(floatFieldText(100.5f), "100.5");
  EXPECT_EQ(floatFieldText(25.7f), "25.7");
  EXPECT_EQ(floatFieldText(-0.05f), "-0.05");
  EXPECT_EQ(floatFieldText(-0.0f), "0");
  EXPECT_EQ(floatFieldText(1e20f), "1e+20");
  // 8388607.5 is 2^23 - 0.5, where neighbouring floats lie 0.5 apart, so a text that dropped a
  // digit would read back as another value.
  for (const float value : {0.1f, 123.456789f, -200.0f, 3.14159274f, 1e-7f, 8388607.5f})
    EXPECT_EQ(parseFloatField(floatFieldText(value)), value) << floatFieldText(value);
}

TEST(FloatField, ReadsAPointOrACommaAndRefusesTheRest) {
  EXPECT_EQ(parseFloatField("100,5"), 100.5f);
  EXPECT_EQ(parseFloatField(" -12.25 "), -12.25f);
  EXPECT_EQ(parseFloatField("+3"), 3.0f);
  EXPECT_EQ(parseFloatField("1e3"), 1000.0f);
  // "inf", "nan" and "0x10" are forms the C library's own float parser accepts, so they have to be
  // refused separately. "1e99" is well formed but beyond the range of a float.
  for (const char* text : {"", " ", "abc", "1.2.3", "12x", "inf", "nan", "0x10", "1e99", "--1"})
    EXPECT_FALSE(parseFloatField(text)) << text;
}

ProgrammingValues kvtx(std::int32_t sensor) {
  ProgrammingValues values;
  values.sensorType = sensor;
  return values;
}

// For a KVTX the byte is made of 0x80 for break on minimum, the sensor count in bits 5-4 and the
// sensor code below. The count field is index + 1 when active and 0 otherwise: index 1 gives 0x80
// + 0x20 + 0x04 = 0xA4. An inactive count ignores the index, so index 2 still gives 0x84.
TEST(ProgrammingBlocks, TheSensorByteCarriesTheCountOfAKvtxAndTheOutputOfAnRqns) {
  ProgrammingValues values = kvtx(4);
  values.breakOnMinimum = true;
  values.sensorCountActive = true;
  values.sensorCountIndex = 1;
  EXPECT_EQ(sensorByte(values), 0xA4) << "the read-out's 0xA4: TC K, na min, two sensors";
  values.sensorCountIndex = 0;
  EXPECT_EQ(sensorByte(values), 0x94) << "one sensor, active: field 1";
  values.sensorCountActive = false;
  values.sensorCountIndex = 2;
  EXPECT_EQ(sensorByte(values), 0x84) << "not active: field 0";
  // Field 0 means "not active", so decoding has to take off the 1 that encoding added. Two bits
  // hold at most 3, which makes 2 the largest index that fits.
  for (std::int16_t index = 0; index <= kHighestSensorCountIndex; ++index) {
    values.sensorCountActive = true;
    values.sensorCountIndex = index;
    EXPECT_EQ(decodeSensorByte(sensorByte(values)).sensorCountIndex, index);
  }
  ProgrammingValues rqns = kvtx(4);
  rqns.family = Family::Rqns22;
  // The sensor count is set on purpose: if it leaked into an RQNS byte, 0x30 would show up in the
  // results below.
  rqns.sensorCountActive = true;
  rqns.sensorCountIndex = 2;
  // The output kind is not simply shifted into place: kind 3 is 0x40, not 0x30.
  for (const auto& [type, bits] : {std::pair{0, 0x00}, {1, 0x10}, {2, 0x20}, {3, 0x40}}) {
    rqns.outputType = static_cast<std::int16_t>(type);
    EXPECT_EQ(sensorByte(rqns), 0x04 | bits) << type;
  }
}

TEST(ProgrammingBlocks, TheBytesOfEachBlockInBothProtocols) {
  ProgrammingValues values = kvtx(1);
  values.rangeMin = 100.5f;
  values.rangeMax = 200.0f;
  values.threshold = 120.0f;
  values.hysteresis = 10.0f;
  values.thresholdOn = true;
  values.thresholdDirection = 2;
  values.filterOrder = 2;
  values.filterTime = 5;
  values.breakOnMinimum = true;
  values.delta = 7;
  using Bytes = std::vector<std::uint8_t>;
  // Both protocols send the maximum first. HART carries plain big-endian IEEE floats: 200 is 43 48
  // 00 00 and 100.5 is 42 C9 00 00.
  EXPECT_EQ(hartBlockData(ProgrammingBlock::Range, values),
            (Bytes{0, 0x43, 0x48, 0, 0, 0x42, 0xC9, 0, 0}));
  // The register form puts the whole exponent into the first byte and the mantissa after it, so 43
  // 48 becomes 86 48 and 42 C9 becomes 85 49.
  EXPECT_EQ(registerBlockData(ProgrammingBlock::Range, values),
            (Bytes{0x86, 0x48, 0, 0, 0x85, 0x49, 0, 0}));
  EXPECT_EQ(hartBlockData(ProgrammingBlock::Filter, values), (Bytes{2, 0x7C, 7}));
  // Here the first byte is the bare sensor code: break on minimum travels as 0x10 in the flags
  // byte, not as 0x80 beside the code.
  EXPECT_EQ(registerBlockData(ProgrammingBlock::Sensor, values), (Bytes{1, 0x15, 247}));
  // "max": switch-back below the threshold.
  EXPECT_EQ(hartBlockData(ProgrammingBlock::Threshold, values),
            (Bytes{2, 0x42, 0xF0, 0, 0, 0x42, 0xDC, 0, 0}));
  // Direction 1 puts the switch-back point above the threshold, 120 + 10 = 130, where direction 2
  // gave 120 - 10 = 110. The flags are 0x10 for the break plus 0x04 for an active threshold.
  values.thresholdDirection = 1;
  EXPECT_EQ(registerFlags(values), 0x14);
  EXPECT_EQ(switchBackPoint(values), 130.0f);
  // Switching the threshold off clears 0x04 and sends direction 0, although thresholdDirection
  // still holds 1.
  values.thresholdOn = false;
  EXPECT_EQ(registerFlags(values), 0x10);
  EXPECT_EQ(sentDirection(values), 0);
}

}  // namespace
}  // namespace kvtx
