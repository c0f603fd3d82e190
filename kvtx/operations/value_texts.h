#pragma once
// The fixed-decimal texts of the live display. A decoded value text ("25.", "100.1234") gets
// the number of decimals of its unit — two for ohm, three for millivolt, one for degrees
// Celsius — and the unit's suffix; output values get three decimals and " V" or " mA".

#include <cstdint>
#include <string>
#include <string_view>

namespace kvtx {

// "25." with unit 0x20 gives "25.0 °C"; "100.1234" with 0x25 "100.12 Ohm"; "12.5" with 0x24
// "12.500 mV". A unit code without a suffix leaves the text as decoded.
std::string displayValueText(std::string_view decoded, std::uint8_t unitCode);

enum class OutputKind { Current, Voltage };

// "5." gives "5.000 V" for a voltage output and "5.000 mA" otherwise.
std::string outputValueText(std::string_view decoded, OutputKind kind);

// Gives the text exactly `decimals` places after its point: short texts are filled with zeros,
// long ones cut (not rounded). A text without a point stays as it is.
std::string withDecimals(std::string_view decoded, int decimals);

}  // namespace kvtx
