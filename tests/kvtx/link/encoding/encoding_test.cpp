/*
 * Checks the conversions between transmitter bytes and shown values against fixed tables:
 * four-byte floats in two layouts, numbers cut to a count of significant digits, and codes for
 * sensors, outputs, device ids and filters. The float and digit tables feed parameterised suites,
 * so a new case there is one more row. IEEE bytes start with the sign; the other layout puts the
 * whole exponent in the first byte and the sign in the top bit of the second. Encoding also leaves
 * its bits in a shared workspace, which one test reads right after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kvtx/link/value_encoding.h"
#include "tests/support/case_name.h"

namespace kvtx {
namespace {

struct DecodeCase {
  FloatBytes bytes;
  FloatLayout layout;
  const char* text;
  double value;
};

// GoogleTest prints a failing parameter through this operator and would otherwise dump the
// struct's raw bytes. Four hex pairs with three spaces take 11 characters plus the terminator,
// which fits the 16.
std::ostream& operator<<(std::ostream& out, const DecodeCase& c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%02X %02X %02X %02X", c.bytes[0], c.bytes[1], c.bytes[2],
                c.bytes[3]);
  return out << hex << (c.layout == FloatLayout::Ieee ? " ieee" : " exponent-first") << " -> "
             << c.text;
}

class DecodeHartFloat : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeHartFloat, GivesTheTextAndTheValue) {
  const DecodeCase& c = GetParam();
  const DecodedFloat decoded = decodeHartFloat(c.bytes, c.layout);
  EXPECT_EQ(decoded.text, c.text);
  // The tolerance is relative because four bytes hold about seven digits: 42 F6 E9 E0 is
  // 123.456787, not 123.456789. The added 1e-9 leaves a margin when the expected value is 0.
  EXPECT_NEAR(decoded.value, c.value, std::fabs(c.value) * 1e-6 + 1e-9);
}

// In the exponent-first row for 100, 0x85 is 133, less 127 gives 2^6, and 0x48 is the fraction
// 0.5625, so 64 * 1.5625 = 100. A first byte of 0xFF must give 0.00 in both layouts, although FF
// 12 34 56 taken as plain IEEE bits is a huge negative number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeHartFloat,
    ::testing::Values(
        DecodeCase{{0x42, 0xC8, 0x00, 0x00}, FloatLayout::Ieee, "100.", 100.0},
        DecodeCase{{0x85, 0x48, 0x00, 0x00}, FloatLayout::ExponentFirst, "100.", 100.0},
        DecodeCase{{0xFF, 0x12, 0x34, 0x56}, FloatLayout::Ieee, "0.00", 0.0},
        DecodeCase{{0xFF, 0x12, 0x34, 0x56}, FloatLayout::ExponentFirst, "0.00", 0.0},
        DecodeCase{{0x00, 0x00, 0x00, 0x00}, FloatLayout::Ieee, "0.00", 0.0},
        // The truncating encoding of 0.05 still shows as 0.05, not in exponent form.
        DecodeCase{{0x3D, 0x4C, 0xCC, 0xCC}, FloatLayout::Ieee, "0.05", 0.05},
        DecodeCase{{0x3C, 0x49, 0x85, 0xF0}, FloatLayout::Ieee, "0.0123", 0.0123},
        DecodeCase{{0xBF, 0x00, 0x00, 0x00}, FloatLayout::Ieee, "-0.5", -0.5},
        DecodeCase{{0x7E, 0x80, 0x00, 0x00}, FloatLayout::ExponentFirst, "-0.5", -0.5},
        DecodeCase{{0x41, 0xC8, 0x00, 0x00}, FloatLayout::Ieee, "25.", 25.0},
        DecodeCase{{0xC3, 0x48, 0x00, 0x00}, FloatLayout::Ieee, "-200.", -200.0},
        DecodeCase{{0x42, 0xF6, 0xE9, 0xE0}, FloatLayout::Ieee, "123.457", 123.456789},
        DecodeCase{{0x49, 0x96, 0xB4, 0x38}, FloatLayout::Ieee, "1.23457e+006", 1234567.0},
        DecodeCase{{0x41, 0x40, 0x00, 0x00}, FloatLayout::Ieee, "12.", 12.0}),
    w16::testing::PrintedName{});

// One value with its exact bytes in both layouts. For -2.5 the sign is 1, the exponent 0x80 and
// the top fraction bits 0x20: IEEE packs them as C0 20, exponent-first as 80 A0, where A0 is the
// sign bit plus 0x20.
struct EncodeCase {
  double value;
  FloatBytes ieee;
  FloatBytes exponentFirst;
};

class EncodeHartFloat : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeHartFloat, TruncatesIntoBothLayouts) {
  const EncodeCase& c = GetParam();
  // The bytes are compared exactly, with no tolerance, because a last bit rounded up instead of
  // cut is what this table must catch.
  EXPECT_EQ(encodeHartFloat(c.value, FloatLayout::Ieee), c.ieee) << c.value;
  EXPECT_EQ(encodeHartFloat(c.value, FloatLayout::ExponentFirst), c.exponentFirst) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeHartFloat,
    ::testing::Values(EncodeCase{1.0, {0x3F, 0x80, 0x00, 0x00}, {0x7F, 0x00, 0x00, 0x00}},
                      EncodeCase{0.0, {0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00}},
                      // Rounding would give ... CD: the remainder is cut.
                      EncodeCase{0.05, {0x3D, 0x4C, 0xCC, 0xCC}, {0x7A, 0x4C, 0xCC, 0xCC}},
                      EncodeCase{100.0, {0x42, 0xC8, 0x00, 0x00}, {0x85, 0x48, 0x00, 0x00}},
                      EncodeCase{-0.5, {0xBF, 0x00, 0x00, 0x00}, {0x7E, 0x80, 0x00, 0x00}},
                      EncodeCase{8.0, {0x41, 0x00, 0x00, 0x00}, {0x82, 0x00, 0x00, 0x00}},
                      EncodeCase{18.4, {0x41, 0x93, 0x33, 0x33}, {0x83, 0x13, 0x33, 0x33}},
                      EncodeCase{-2.5, {0xC0, 0x20, 0x00, 0x00}, {0x80, 0xA0, 0x00, 0x00}},
                      // The reference outputs and measured values of the calibration dialogs.
                      EncodeCase{12.0, {0x41, 0x40, 0x00, 0x00}, {0x82, 0x40, 0x00, 0x00}},
                      EncodeCase{15.0, {0x41, 0x70, 0x00, 0x00}, {0x82, 0x70, 0x00, 0x00}},
                      EncodeCase{2.0, {0x40, 0x00, 0x00, 0x00}, {0x80, 0x00, 0x00, 0x00}},
                      EncodeCase{9.0, {0x41, 0x10, 0x00, 0x00}, {0x82, 0x10, 0x00, 0x00}},
                      EncodeCase{5.6, {0x40, 0xB3, 0x33, 0x33}, {0x81, 0x33, 0x33, 0x33}},
                      // ln x / ln 2 comes out just below -29 here, which would give 30 FF FF FF;
                      // the exponent is taken exactly.
                      EncodeCase{0x1p-29, {0x31, 0x00, 0x00, 0x00}, {0x62, 0x00, 0x00, 0x00}}),
    [](const auto& info) { return "Value" + w16::testing::numberName(info.param.value); });

TEST(EncodeHartFloat, LeavesItsBitsInTheWorkspace) {
  encodeHartFloat(1.0, FloatLayout::Ieee);
  // These are the bits of the encode call just above, so no other encode may come between the two.
  const ConversionWorkspace& slots = conversionWorkspace();
  // 3F 80 00 00: slot 0 sign, slots 1-8 exponent 0x7F.
  EXPECT_EQ(slots[0], 0);
  // Exponent 0x7F is 0111 1111 with the highest bit first, so its seven ones fall in slots 2 to 8.
  for (int i = 2; i <= 8; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)], 1) << i;
  // The leading 1 of 1.0 is implied and not stored, which leaves the 23 fraction slots at 0.
  for (int i = 9; i < 32; ++i) EXPECT_EQ(slots[static_cast<std::size_t>(i)], 0) << i;
}

TEST(EncodeHartFloat, RoundTripsThroughDecodeForBothLayouts) {
  for (double value : {0.05, -0.05, 1.5, 123.456, -260.0, 1820.0, 5.6, 1e-5, 3.0e7}) {
    for (FloatLayout layout : {FloatLayout::Ieee, FloatLayout::ExponentFirst}) {
      // Cutting loses less than one unit of the 23-bit fraction, at most 2^-23 or about 1.19e-7 of
      // the value; the limit lies just above that.
      EXPECT_NEAR(decodeHartFloat(encodeHartFloat(value, layout), layout).value, value,
                  std::fabs(value) * 1.2e-7)
          << value;
    }
  }
}

// NaN becomes four zero bytes and infinity the IEEE infinity pattern. 1e300 and 1e-300 lie beyond
// the single-precision range: for them the test asks that the call returns and leaves the bytes
// open.
TEST(EncodeHartFloat, NeverFailsOnValuesOutsideTheLayout) {
  EXPECT_EQ(encodeHartFloat(std::nan(""), FloatLayout::Ieee), (FloatBytes{0, 0, 0, 0}));
  EXPECT_EQ(encodeHartFloat(INFINITY, FloatLayout::Ieee), (FloatBytes{0x7F, 0x80, 0, 0}));
  (void)encodeHartFloat(1e300, FloatLayout::ExponentFirst);
  (void)encodeHartFloat(1e-300, FloatLayout::Ieee);
}

struct DigitsCase {
  double value;
  int digits;
  const char* text;
};

class SignificantDigits : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(SignificantDigits, KeepsThePointAndUsesThreeDigitExponents) {
  const DigitsCase& c = GetParam();
  EXPECT_EQ(significantDigits(c.value, c.digits), c.text) << c.value << " with " << c.digits;
}

// The fixed form holds while the integer digits fit the count: 17 fits in 2 digits, 100 does not.
// Rounding comes first, so 999999.7 becomes 1000000, seven digits, and shows as 1.e+006. At the
// small end 0.5 stays fixed and 0.05 turns into 5.e-002, unlike the text 0.05 that decodeHartFloat
// gives.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignificantDigits,
    ::testing::Values(DigitsCase{25, 6, "25."}, DigitsCase{123.456789, 6, "123.457"},
                      DigitsCase{-200, 6, "-200."}, DigitsCase{1234567, 6, "1.23457e+006"},
                      DigitsCase{123456, 6, "123456."}, DigitsCase{999999.7, 6, "1.e+006"},
                      DigitsCase{0, 4, "0."}, DigitsCase{256, 4, "256."}, DigitsCase{17, 2, "17."},
                      DigitsCase{100, 2, "1.e+002"}, DigitsCase{0.5, 6, "0.5"},
                      DigitsCase{0.05, 6, "5.e-002"}, DigitsCase{1.05, 8, "1.05"}),
    [](const auto& info) {
      // GoogleTest needs unique names of letters, digits and underscores, so the value and the
      // digit count are joined into one.
      return w16::testing::numberName(info.param.value) + "_" + std::to_string(info.param.digits) +
             "_digits";
    });

TEST(SensorByte, DecodesBreakCountAndCode) {
  const SensorByte kvtx = decodeSensorByte(0x92);
  EXPECT_TRUE(kvtx.breakOnMinimum);
  EXPECT_EQ(kvtx.sensorCountIndex, 0);
  EXPECT_EQ(kvtx.sensorCode, static_cast<std::int32_t>(SensorType::Ni100));
  // Apart from the 0x80 break bit, the high digit is 1 in 0x92 and 2 in 0xA4, giving count indexes
  // 0 and 1; the low digit is the sensor code.
  const SensorByte twoSensors = decodeSensorByte(0xA4);
  EXPECT_TRUE(twoSensors.breakOnMinimum);
  EXPECT_EQ(twoSensors.sensorCountIndex, 1);
  EXPECT_EQ(twoSensors.sensorCode, 4);
  EXPECT_TRUE(decodeSensorByte(0x41).voltageOutput);
  EXPECT_FALSE(decodeSensorByte(0x41).breakOnMinimum);
}

TEST(CodeTables, OutputKindsAndDeviceIds) {
  EXPECT_EQ(outputTypeFromSensorByte(0x40), OutputType::Voltage);
  EXPECT_EQ(outputTypeFromSensorByte(0x10), OutputType::Current4To20);
  EXPECT_FALSE(outputTypeFromSensorByte(0x30));
  // The three bytes run from high to low: 0x0A * 256 + 0xF0 = 2560 + 240 = 2800.
  EXPECT_EQ(deviceId(0x00, 0x0A, 0xF0), 2800u);
}

TEST(FilterCodes, TimesAndSteps) {
  EXPECT_EQ(filterSecondsFromCode(0x74), 1);
  EXPECT_EQ(filterCodeFromSeconds(5), 0x7C);
  EXPECT_EQ(filterCodeFromSeconds(3), 0x68);
  int seconds = 0;
  std::string up;
  // The variable seconds carries over from one loop to the next, so the way down starts at the 10
  // where the way up ended. The fifth step of each loop shows that the ends hold: 10 stays 10 and
  // 0 stays 0.
  for (int i = 0; i < 5; ++i) up += std::to_string(seconds = filterStepUp(seconds)) + " ";
  EXPECT_EQ(up, "1 2 5 10 10 ");
  std::string down;
  for (int i = 0; i < 5; ++i) down += std::to_string(seconds = filterStepDown(seconds)) + " ";
  EXPECT_EQ(down, "5 2 1 0 0 ");
}

}  // namespace
}  // namespace kvtx
