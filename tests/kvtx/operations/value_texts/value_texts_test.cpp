/*
 * Checks the texts shown for measured and output values, which are made by cutting or padding the
 * decoded text rather than by rounding a number.
 */
#include "kvtx/operations/value_texts.h"

#include <gtest/gtest.h>

namespace kvtx {
namespace {

// "25." is padded to 25.00 for Ohm, and "-0.05" cut to one decimal keeps its sign as -0.0. A text
// without a point gets no decimals.
TEST(DisplayValueText, DecimalsAndSuffixFollowTheUnit) {
  struct Case {
    const char* decoded;
    std::uint8_t unit;
    const char* shown;
  };
  const Case cases[] = {
      {"25.", 0x20, "25.0 °C"},
      {"25.", 0x25, "25.00 Ohm"},
      {"25.", 0x24, "25.000 mV"},
      {"100.1234", 0x25, "100.12 Ohm"},
      {"12.5", 0x24, "12.500 mV"},
      {"-0.05", 0x20, "-0.0 °C"},
      {"0.00", 0x20, "0.0 °C"},
      {"23.456", 0x20, "23.4 °C"},  // cut, not rounded
      {"1.23457e+006", 0x20, "1.2 °C"},
      {"25.", 0x30, "25."},  // no suffix: as decoded
      {"7", 0x20, "7 °C"},
  };
  for (const Case& c : cases) EXPECT_EQ(displayValueText(c.decoded, c.unit), c.shown) << c.decoded;
}

// 12.34567 gives 12.345, where rounding would give 12.346.
TEST(OutputValueText, ThreeDecimalsWithVoltOrMilliampere) {
  EXPECT_EQ(outputValueText("5.", OutputKind::Voltage), "5.000 V");
  EXPECT_EQ(outputValueText("12.34567", OutputKind::Current), "12.345 mA");
  EXPECT_EQ(outputValueText("4.0012", OutputKind::Current), "4.001 mA");
}

}  // namespace
}  // namespace kvtx
