/*
 * Holds one table of limits and defaults by sensor code and clamps entered values against it.
 * clampRangeEnd() and clampThreshold() look the sensor up and share withinLimits(); an empty
 * optional in the table switches the matching test off. Hysteresis has fixed bounds that do not
 * depend on the sensor.
 */
#include "kvtx/operations/sensor_limits.h"

#include <algorithm>

#include "kvtx/link/value_encoding.h"

namespace kvtx {

SensorLimits sensorLimits(std::int32_t sensorCode) {
  switch (static_cast<SensorType>(sensorCode)) {
    case SensorType::Resistance:
      return {25, 375, 10, {25, 375, 350, 10}};
    case SensorType::Pt100:
      return {-200, 850, 10, {-200, 850, 800, 10}};
    case SensorType::Ni100:
      return {-60, 200, 10, {-60, 200, 200, 10}};
    case SensorType::Voltage:
      // Voltage has no least span, so only its outer limits apply to a range end. Its default
      // minimum, -10, lies above the lowest value allowed, -20.
      return {-20, 90, std::nullopt, {-10, 90, 80, 5}};
    case SensorType::ThermocoupleK:
      return {-250, 1350, 50, {-250, 1350, 1300, 50}};
    case SensorType::ThermocoupleJ:
      return {-200, 1200, 50, {-200, 1200, 1100, 50}};
    case SensorType::ThermocoupleS:
      return {-50, 1750, 200, {-50, 1750, 1700, 50}};
    case SensorType::ThermocoupleB:
      return {220, 1820, 200, {220, 1820, 1800, 50}};
    case SensorType::ThermocoupleN:
      return {-200, 1300, 100, {-200, 1300, 1200, 50}};
    case SensorType::ThermocoupleT:
      return {-260, 400, 50, {-260, 400, 300, 50}};
    default:
      break;
  }
  return {std::nullopt, std::nullopt, std::nullopt, {0, 100, 50, 10}};
}

namespace {

float withinLimits(const SensorLimits& limits, float value) {
  float result = value;
  if (limits.lowest && value < *limits.lowest) result = *limits.lowest;
  if (limits.highest && value > *limits.highest) result = *limits.highest;
  return result;
}

}  // namespace

float clampRangeEnd(std::int32_t sensorCode, float value, float other, RangeEnd end) {
  const SensorLimits limits = sensorLimits(sensorCode);
  float result = withinLimits(limits, value);
  if (limits.span) {
    // For Pt100, with a span of 10, a minimum of 100 against a maximum of 105 becomes 95, and a
    // maximum of 100 against a minimum of 95 becomes 105. A maximum of 900 against 0 passes the
    // span test and stays at the 850 set by withinLimits().
    if (end == RangeEnd::Minimum && value > other - *limits.span) result = other - *limits.span;
    if (end == RangeEnd::Maximum && value < other + *limits.span) result = other + *limits.span;
  }
  return result;
}

float clampThreshold(std::int32_t sensorCode, float value) {
  return withinLimits(sensorLimits(sensorCode), value);
}

float clampHysteresis(float value) {
  return std::clamp(value, kLeastHysteresis, kGreatestHysteresis);
}

std::string_view sensorUnitLabel(std::int32_t sensorCode) {
  switch (static_cast<SensorType>(sensorCode)) {
    case SensorType::Resistance:
      return "Ohm";
    case SensorType::Voltage:
      return "mV";
    case SensorType::TableResistance:
    case SensorType::TableVoltage:
      return "";
    // Pt100, Ni100, the thermocouples and codes without a case of their own all get degrees.
    default:
      break;
  }
  return "°C";
}

}  // namespace kvtx
