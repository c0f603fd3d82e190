#pragma once
// The numbers on the wire: the two 32-bit float layouts with their bit-slot workspace, the
// decimal text the configurator shows for a value, and the codes shared by every dialog (their
// names and texts are the program's: resources/kvtx/code_texts.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvtx {

// Ieee: HART frames, IEEE 754 single, most significant byte first.
// ExponentFirst: MODBUS register data, b0 = biased exponent, bit 7 of b1 = sign.
enum class FloatLayout { Ieee, ExponentFirst };

// HartFloat and the register float travel as four bytes in line order.
using FloatBytes = std::array<std::uint8_t, 4>;

// 32 one-bit slots, slot 0 = bit 7 of byte 0. Both conversions work through it, and the HART
// console shows what it holds.
using ConversionWorkspace = std::array<std::uint16_t, 32>;
ConversionWorkspace& conversionWorkspace();

// A decoded float: the number, and the text the dialogs show for it.
struct DecodedFloat {
  double value = 0.0;
  std::string text = "0.00";
};

// Decodes four bytes in line order ("0.00" and 0 for a first byte 0xFF or four zero bytes).
DecodedFloat decodeHartFloat(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                             FloatLayout layout);
inline DecodedFloat decodeHartFloat(const FloatBytes& bytes, FloatLayout layout) {
  return decodeHartFloat(bytes[0], bytes[1], bytes[2], bytes[3], layout);
}

// Encodes by truncation (no rounding of the fraction's remainder) into the workspace and
// returns the four bytes packed from it.
FloatBytes encodeHartFloat(double value, FloatLayout layout);

// The general number-to-text conversion that keeps the decimal point: `digits` significant
// digits, exponent form "1.23457e+006" when the number has more digits before the point than
// `digits` or is very small, trailing zeros after the point removed ("25.", "-200.", "0.05").
std::string significantDigits(double value, int digits);

// Sensor input kinds (4 bits on the wire).
enum class SensorType : std::int32_t {
  Resistance = 0,
  Pt100 = 1,
  Ni100 = 2,
  Voltage = 3,
  ThermocoupleK = 4,
  ThermocoupleJ = 5,
  ThermocoupleS = 6,
  ThermocoupleB = 7,
  ThermocoupleN = 8,
  ThermocoupleT = 9,
  TableResistance = 14,
  TableVoltage = 15,
  TableDisplay = 18,  // recognised by the live display only
};

// Output kinds of RQNS transmitters.
enum class OutputType : std::uint16_t {
  Current0To20 = 0,
  Current4To20 = 1,
  Current0To5 = 2,
  Voltage = 3
};
// From bits 6-4 of the sensor byte; bit patterns without a kind give nothing.
std::optional<OutputType> outputTypeFromSensorByte(std::uint8_t sensorByte);

// The sensor byte of HART command 147.
struct SensorByte {
  std::int32_t sensorCode = 0;         // bits 3-0
  std::uint16_t sensorCountField = 0;  // bits 5-4
  std::uint16_t sensorCountIndex = 0;  // max(bits 5-4 - 1, 0)
  bool voltageOutput = false;          // bit 6
  bool breakOnMinimum = false;         // bit 7
};
SensorByte decodeSensorByte(std::uint8_t byte);

// Threshold mode byte of command 200.
enum class ThresholdMode : std::uint8_t { Off = 0, Min = 1, Max = 2 };

// Filter time-constant codes.
inline constexpr std::uint8_t kFilterTime0s = 0x68;
inline constexpr std::uint8_t kFilterTime1s = 0x70;
inline constexpr std::uint8_t kFilterTime2s = 0x78;
inline constexpr std::uint8_t kFilterTime5s = 0x7C;
inline constexpr std::uint8_t kFilterTime10s = 0x7E;
// Seconds of a code; an unknown code is taken as 1 s.
std::int32_t filterSecondsFromCode(std::uint8_t code);
// Code of a time; any other time gives the 0 s code.
std::uint8_t filterCodeFromSeconds(std::int32_t seconds);
// One user step: 0 -> 1 -> 2 -> 5 -> 10 (stops at 10) and back (stops at 0).
std::int32_t filterStepUp(std::int32_t seconds);
std::int32_t filterStepDown(std::int32_t seconds);

// Unit codes.
inline constexpr std::uint8_t kUnitCelsius = 0x20;
inline constexpr std::uint8_t kUnitMillivolt = 0x24;
inline constexpr std::uint8_t kUnitOhm = 0x25;

// Device id / serial number: three bytes, most significant first.
inline std::uint32_t deviceId(std::uint8_t high, std::uint8_t middle, std::uint8_t low) {
  return (std::uint32_t{high} << 16) | (std::uint32_t{middle} << 8) | low;
}

}  // namespace kvtx
