#include "kvtx/operations/value_texts.h"

namespace kvtx {
namespace {

struct UnitRule {
  std::uint8_t code;
  int decimals;
  std::string_view suffix;
};

constexpr UnitRule kUnitRules[] = {
    {0x25, 2, " Ohm"},
    {0x24, 3, " mV"},
    {0x20, 1, " °C"},
};

}  // namespace

std::string withDecimals(std::string_view decoded, int decimals) {
  std::string text(decoded);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  // Padding every short text (not only one that ends with its point) gives "12.500 mV" for
  // "12.5", the fixed width the display is meant to show.
  text.resize(point + 1 + static_cast<std::size_t>(decimals), '0');
  return text;
}

std::string displayValueText(std::string_view decoded, std::uint8_t unitCode) {
  for (const UnitRule& rule : kUnitRules)
    if (rule.code == unitCode)
      return withDecimals(decoded, rule.decimals) + std::string(rule.suffix);
  return std::string(decoded);
}

std::string outputValueText(std::string_view decoded, OutputKind kind) {
  return withDecimals(decoded, 3) + (kind == OutputKind::Voltage ? " V" : " mA");
}

}  // namespace kvtx
