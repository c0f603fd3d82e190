/*
 * Maps codes to fixed Polish display texts, with no state and no conversion of values. The
 * returned views point at string literals, so they stay valid for the whole run. Unknown codes are
 * answered differently by each function: no value for a sensor name, blanks before "sek" for a
 * filter time, an empty view for a unit code, but °C for a sensor code.
 */
#include "resources/kvtx/code_texts.h"

namespace kvtx::resources {

std::optional<std::string_view> sensorTypeName(std::int32_t code, bool includeDisplayOnly) {
  switch (code) {
    case 0:
      return "Rezystancja";
    case 1:
      return "Pt 100";
    case 2:
      return "Ni 100";
    case 3:
      return "Napięcie";
    case 4:
      return "TC typu K";
    case 5:
      return "TC typu J";
    case 6:
      return "TC typu S";
    case 7:
      return "TC typu B";
    case 8:
      return "TC typu N";
    case 9:
      return "TC typu T";
    case 14:
    case 15:
      return "y=f(x)";
    case 18:
      // 18 shares the name of 14 and 15, yet without the flag it is treated like a code that has
      // no name.
      if (includeDisplayOnly) return "y=f(x)";
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string_view outputTypeText(OutputType type) {
  switch (type) {
    case OutputType::Current0To20:
      return "Rodzaj wyjścia:          prądowe 0...20mA";
    case OutputType::Current4To20:
      return "Rodzaj wyjścia:          prądowe 4...20mA";
    case OutputType::Current0To5:
      return "Rodzaj wyjścia:          prądowe 0...5mA";
    case OutputType::Voltage:
      return "Rodzaj wyjścia:          napięciowe";
  }
  // Reached when the enum holds a value outside the four cases, such as one cast from a raw
  // number; the line is then empty.
  return {};
}

std::string_view filterTimeText(std::uint8_t code) {
  switch (code) {
    case kFilterTime0s:
      return "0 sek";
    case kFilterTime1s:
      return "1 sek";
    case kFilterTime2s:
      return "2 sek";
    case kFilterTime5s:
      return "5 sek";
    case kFilterTime10s:
      return "10 sek";
    default:
      return "  sek";
  }
}

std::string_view unitSuffix(std::uint8_t unitCode) {
  switch (unitCode) {
    case kUnitCelsius:
      return " °C";
    case kUnitMillivolt:
      return " mV";
    case kUnitOhm:
      return " Ohm";
    default:
      return {};
  }
}

std::string_view sensorUnitSuffix(std::int32_t sensorCode) {
  if (sensorCode == 0) return " Ohm";
  if (sensorCode == 3) return " mV";
  return " °C";
}

}  // namespace kvtx::resources
