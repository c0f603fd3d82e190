#include "kvtx/operations/table_value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvtx {

namespace {

constexpr std::size_t kMostDigits = 8;

}  // namespace

int tableDecimals(std::string_view modelName) {
  return modelName == "KVTX-21-U" || modelName == "ZB-22/U" ? 3 : 2;
}

std::string tableValueText(double value, int decimals) {
  if (value == 0.0 || !std::isfinite(value)) return "0.0";
  // The digit string and the place of the decimal point, as a fixed-point conversion gives
  // them: no leading zeros, the point `point` digits from the left (0 or less: before them).
  char fixed[400];
  std::snprintf(fixed, sizeof fixed, "%.*f", decimals, std::fabs(value));
  std::string digits;
  int point = 0;
  for (const char* c = fixed; *c != '\0'; ++c) {
    if (*c == '.') {
      point = static_cast<int>(digits.size());
      continue;
    }
    digits += *c;
  }
  if (decimals == 0) point = static_cast<int>(digits.size());
  const std::size_t zeros = digits.find_first_not_of('0');
  const std::size_t leading = zeros == std::string::npos ? digits.size() : zeros;
  digits.erase(0, leading);
  point -= static_cast<int>(leading);
  if (digits.size() > static_cast<std::size_t>(decimals) + kMostDigits) return "0.0";
  if (digits.size() > kMostDigits) digits.resize(kMostDigits);
  std::string text = value < 0 ? "-" : "";
  if (point <= 0) return text + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  const auto split = std::min(static_cast<std::size_t>(point), digits.size());
  return text + digits.substr(0, split) + "." + digits.substr(split);
}

}  // namespace kvtx
