#pragma once
// The limits of the programming dialog by sensor type: the lowest and highest value a range end
// or the threshold may take, the least span between the range ends, the values a sensor radio
// sets, and the unit label. The same table serves the edits and the scroll bars.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kvtx {

struct SensorDefaults {
  float rangeMin;
  float rangeMax;
  float threshold;
  float hysteresis;
};

struct SensorLimits {
  std::optional<float> lowest;   // none: no limit (the y=f(x) types)
  std::optional<float> highest;  // none: no limit
  std::optional<float> span;     // none: no least span
  SensorDefaults defaults;
};

// The limits of a sensor code; a code without limits of its own (the y=f(x) types and codes
// without a name) has none and the defaults 0, 100, 50, 10.
SensorLimits sensorLimits(std::int32_t sensorCode);

enum class RangeEnd { Minimum, Maximum };

// A range end `value` checked against the other end `other`: first held within the sensor's
// lowest and highest, then, for a type with a span, kept `span` away from the other end (the
// span test looks at the value as entered). The y=f(x) types return the value unchanged.
float clampRangeEnd(std::int32_t sensorCode, float value, float other, RangeEnd end);
// The threshold held within the sensor's lowest and highest.
float clampThreshold(std::int32_t sensorCode, float value);

// The hysteresis an edit gives: 1 ... 100.
inline constexpr float kLeastHysteresis = 1.0f;
inline constexpr float kGreatestHysteresis = 100.0f;
float clampHysteresis(float value);

// "Ohm", "mV", "" (y=f(x)) or "°C".
std::string_view sensorUnitLabel(std::int32_t sensorCode);

}  // namespace kvtx
