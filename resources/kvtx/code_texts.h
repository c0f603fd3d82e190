#pragma once
// The names and texts of the codes on the wire (kvtx/link/value_encoding.h) as the dialogs show
// them: sensor names, output kinds, filter times and unit suffixes.

#include <cstdint>
#include <optional>
#include <string_view>

#include "kvtx/link/value_encoding.h"

namespace kvtx::resources {

// "Rezystancja", "Pt 100", ... "y=f(x)"; nothing for codes without a name. Code 18 has a name
// only where the live display asks for it.
std::optional<std::string_view> sensorTypeName(std::int32_t code, bool includeDisplayOnly = false);

// "Rodzaj wyjścia:          prądowe 0...20mA", ...; a KVTX transmitter's own line.
std::string_view outputTypeText(OutputType type);
inline constexpr std::string_view kKvtxOutputText = "Rodzaj wyjścia:          4...20mA";

// "0 sek" ... "10 sek", "  sek" for an unknown code.
std::string_view filterTimeText(std::uint8_t code);

// " °C", " mV", " Ohm"; empty for other codes.
std::string_view unitSuffix(std::uint8_t unitCode);
// The unit of a sensor type's values: 0 " Ohm", 3 " mV", others " °C".
std::string_view sensorUnitSuffix(std::int32_t sensorCode);

}  // namespace kvtx::resources
