/*
 * Converts between the device's bytes and the values the program shows: floats in two byte
 * layouts, their display text, the sensor byte and the filter time codes. Both float directions
 * work on one static workspace holding a bit per slot, so two conversions must not overlap in
 * time. The IEEE layout has the sign in slot 0 and the exponent in 1-8; the exponent-first layout
 * has the exponent in 0-7 and the sign in 8. The fraction takes slots 9-31 in both, which is why
 * switching layout moves only the first nine slots.
 */
#include "kvtx/link/value_encoding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kvtx {

namespace {

// Bit i of a byte goes to slot k - i (k = 7, 15, 23, 31): the most significant bit first.
void unpackByte(ConversionWorkspace& slots, std::uint8_t byte, int lastSlot) {
  for (int i = 0; i < 8; ++i) slots[static_cast<std::size_t>(lastSlot - i)] = (byte >> i) & 1;
}

std::uint8_t packByte(const ConversionWorkspace& slots, int lastSlot) {
  int byte = 0;
  for (int i = 0; i < 8; ++i)
    if (slots[static_cast<std::size_t>(lastSlot - i)] != 0) byte |= 1 << i;
  return static_cast<std::uint8_t>(byte);
}

// The decimal point stays, so "10.0000" becomes "10."; text without a point is left alone, since
// its zeros are part of the number.
void stripTrailingZeros(std::string& mantissa) {
  if (mantissa.find('.') == std::string::npos) return;
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
}

// 2^exponent the way the conversion forms it: repeated doubling in single precision and a
// reciprocal for negative powers.
float powerOfTwo(int exponent) {
  float power = 1.0f;
  for (int i = 0; i < std::abs(exponent); ++i) power *= 2.0f;
  return exponent < 0 ? 1.0f / power : power;
}

}  // namespace

ConversionWorkspace& conversionWorkspace() {
  static ConversionWorkspace slots{};
  return slots;
}

std::string significantDigits(double value, int digits) {
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  char text[64];
  if (!std::isfinite(value)) {
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  // The decimal exponent after rounding to `digits` digits decides the form.
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  std::string scientific = text;
  const auto e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  // The exponent is read after rounding because rounding can add a digit: 999999.6 at 6 digits
  // prints as 1.00000e+06, and exponent 6 reaches the limit, giving "1.e+006". At the lower end
  // 0.5 stays fixed while 0.05 becomes "5.e-002".
  if (exponent < -1 || exponent >= digits) {
    std::string mantissa = scientific.substr(0, e);
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    stripTrailingZeros(mantissa);
    std::snprintf(text, sizeof text, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + text;
  }
  std::snprintf(text, sizeof text, "%.*f", digits - 1 - exponent, value);
  std::string fixed = text;
  if (fixed.find('.') == std::string::npos) fixed += '.';
  stripTrailingZeros(fixed);
  return fixed;
}

DecodedFloat decodeHartFloat(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                             FloatLayout layout) {
  // A first byte of 0xFF, or four zero bytes, means no value; the workspace is then left as it
  // was.
  if (b0 == 0xFF || (b0 == 0 && b1 == 0 && b2 == 0 && b3 == 0)) return {};
  ConversionWorkspace& slots = conversionWorkspace();
  unpackByte(slots, b0, 7);
  unpackByte(slots, b1, 15);
  unpackByte(slots, b2, 23);
  unpackByte(slots, b3, 31);
  int exponent = b0;
  if (layout == FloatLayout::Ieee) {
    const std::uint16_t sign = slots[0];
    // The sign is saved first because this shift overwrites slot 0. It must run upwards, each slot
    // being read before it is replaced. Afterwards both layouts have the exponent in slots 0-7 and
    // the sign in 8.
    for (int i = 0; i < 8; ++i)
      slots[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(i + 1)];
    slots[8] = sign;
    exponent = packByte(slots, 7);
  }
  double fraction = 1.0;
  for (int i = 1; i <= 23; ++i)
    if (slots[static_cast<std::size_t>(8 + i)] != 0) fraction += std::ldexp(1.0, -i);
  // IEEE bytes 41 20 00 00 give exponent 130 and fraction 1.25, so 2^3 * 1.25 = 10, shown as
  // "10.".
  double value = static_cast<double>(powerOfTwo(exponent - 127)) * fraction;
  if (slots[8] != 0) value = -value;

  std::string text;
  if (value > -1.0 && value < 1.0) {
    // Below one the digits are taken from 1 + |value| so that no exponent form appears, and the
    // leading 1 is turned back into 0.
    const bool negative = value < 0.0;
    // 0.25 becomes 1.25 and then "0.25"; -0.25 becomes -1.25, where the digit to replace stands
    // after the minus sign. Eight digits leave seven decimals.
    text = significantDigits(negative ? value - 1.0 : value + 1.0, 8);
    const std::size_t position = negative ? 1 : 0;
    if (text.size() > position) text[position] = '0';
  } else {
    text = significantDigits(value, 6);
  }
  return {value, std::move(text)};
}

FloatBytes encodeHartFloat(double value, FloatLayout layout) {
  ConversionWorkspace& slots = conversionWorkspace();
  slots.fill(0);
  // Zero and NaN skip the work and leave cleared slots, so both encode as four zero bytes, which
  // decodeHartFloat reads as no value.
  if (value != 0.0 && !std::isnan(value)) {
    const bool negative = value < 0.0;
    const double x = std::fabs(value);
    int exponent = 0;
    std::array<std::uint16_t, 25> bits{};  // bits[1..24]: the fraction f, 0.5 <= f < 1
    if (std::isinf(x)) {
      exponent = 129;  // exponent byte 0xFF, fraction 0: the layout's infinity
    } else {
      // x = f * 2^e with 0.5 <= f < 1: floor(log2 x) + 1, exact also at powers of two.
      double fraction = std::frexp(x, &exponent);
      // Bits beyond the 24th are cut off, not rounded: 0.1 gives 3D CC CC CC in the IEEE layout.
      for (int i = 1; i <= 24; ++i) {
        const double bit = std::ldexp(1.0, -i);
        if (bit <= fraction) {
          bits[static_cast<std::size_t>(i)] = 1;
          fraction -= bit;
        }
      }
    }
    // Slot 1 (the implicit leading bit) is dropped; the exponent byte takes slots 1-8.
    for (int i = 2; i <= 24; ++i)
      slots[static_cast<std::size_t>(i + 7)] = bits[static_cast<std::size_t>(i)];
    // frexp's fraction starts at 0.5, not 1, so the bias is 126 instead of 127. For 10 it yields
    // 0.625 and exponent 4, making the byte 130.
    const auto exponentByte = static_cast<std::uint8_t>((exponent + 126) & 0xFF);
    for (int i = 0; i < 8; ++i) slots[static_cast<std::size_t>(8 - i)] = (exponentByte >> i) & 1;
    if (layout == FloatLayout::Ieee) {
      slots[0] = negative ? 1 : 0;
    } else {
      for (int i = 0; i < 8; ++i)
        slots[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(i + 1)];
      slots[8] = negative ? 1 : 0;
    }
  }
  return {packByte(slots, 7), packByte(slots, 15), packByte(slots, 23), packByte(slots, 31)};
}

// Bits 4-6 are read as one code; 3, 5, 6 and 7 have no output type.
std::optional<OutputType> outputTypeFromSensorByte(std::uint8_t sensorByte) {
  switch ((sensorByte >> 4) & 0x07) {
    case 0:
      return OutputType::Current0To20;
    case 1:
      return OutputType::Current4To20;
    case 2:
      return OutputType::Current0To5;
    case 4:
      return OutputType::Voltage;
    default:
      return std::nullopt;
  }
}

// Takes bits 4-5 as a count, the same bits outputTypeFromSensorByte reads as part of its code.
// 0xA3 gives sensor code 3, count 2 with index 1, no voltage output and breakOnMinimum set. Counts
// 0 and 1 share index 0.
SensorByte decodeSensorByte(std::uint8_t byte) {
  SensorByte result;
  result.sensorCode = byte & 0x0F;
  const int count = (byte >> 4) & 0x03;
  result.sensorCountField = static_cast<std::uint16_t>(count);
  result.sensorCountIndex = static_cast<std::uint16_t>(count > 0 ? count - 1 : 0);
  result.voltageOutput = (byte & 0x40) != 0;
  result.breakOnMinimum = (byte & 0x80) != 0;
  return result;
}

std::int32_t filterSecondsFromCode(std::uint8_t code) {
  switch (code) {
    case kFilterTime0s:
      return 0;
    case kFilterTime1s:
      return 1;
    case kFilterTime2s:
      return 2;
    case kFilterTime5s:
      return 5;
    case kFilterTime10s:
      return 10;
    // An unknown code reads as 1 second, whereas filterCodeFromSeconds turns an unlisted time into
    // the 0 s code, so the two defaults do not mirror each other.
    default:
      return 1;
  }
}

std::uint8_t filterCodeFromSeconds(std::int32_t seconds) {
  switch (seconds) {
    case 1:
      return kFilterTime1s;
    case 2:
      return kFilterTime2s;
    case 5:
      return kFilterTime5s;
    case 10:
      return kFilterTime10s;
    default:
      return kFilterTime0s;
  }
}

// Moves to the next listed time and stays at 10; a value between steps goes to the one above, 3 to
// 5.
std::int32_t filterStepUp(std::int32_t seconds) {
  if (seconds < 1) return 1;
  if (seconds < 2) return 2;
  if (seconds < 5) return 5;
  return 10;
}

// The counterpart downwards, ending at 0: 10 goes to 5, and 3 to 2.
std::int32_t filterStepDown(std::int32_t seconds) {
  if (seconds > 5) return 5;
  if (seconds > 2) return 2;
  if (seconds > 1) return 1;
  return 0;
}

}  // namespace kvtx
