/*
 * Converts between the edits' text and register data, without touching a dialog or the link.
 * Values are parsed leniently and always give a result, while addresses are parsed strictly and
 * may give none.
 */
#include "kvtx/operations/register_values.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "kvtx/link/modbus_frame.h"

namespace kvtx {

namespace {

constexpr std::uint16_t kMostRegistersAfterStart = 32;

bool numberCharacter(char c) {
  const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::isdigit(static_cast<unsigned char>(c)) || (lower >= 'a' && lower <= 'f') ||
         lower == 'x';
}

}  // namespace

std::vector<std::uint8_t> parseRegisterValues(std::string_view text) {
  std::vector<std::uint8_t> values;
  std::string piece;
  // The added comma closes the last piece too, so even an empty text gives one value, 0.
  const std::string all = std::string(text) + ",";
  for (const char c : all) {
    if (c != ',') {
      // Other characters are dropped, not treated as separators: "1 2" becomes 12 and "-5" becomes
      // 5.
      if (numberCharacter(c)) piece += c;
      continue;
    }
    // Reading stops at the first character that does not fit the base, so "08" and "ff" give 0.
    // The mask then keeps the low byte: 300 becomes 44.
    const unsigned long value = std::strtoul(piece.c_str(), nullptr, 0);
    values.push_back(static_cast<std::uint8_t>(value & 0xFF));
    piece.clear();
  }
  return values;
}

std::optional<std::uint16_t> registerAddress(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  unsigned value = 0;
  // Decimal only, unlike the values: "010" is 10 here. A sign, "0x10" or an inner space leaves
  // characters unread, or reads none, and is refused.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      value > modbus::kHighestRegister)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

bool validRegisterBlock(std::uint16_t start, std::uint16_t end) {
  return start <= modbus::kHighestRegister && end <= modbus::kHighestRegister && end >= start &&
         end - start <= kMostRegistersAfterStart;
}

std::string everySecondByte(std::span<const std::uint8_t> reply, std::size_t count,
                            std::size_t first, const char* format) {
  std::string text;
  // The last two bytes, the CRC of a MODBUS reply, are left out: with count 13 and first 4,
  // offsets 4, 6, 8 and 10 are shown. Adding 2 to the offset avoids the unsigned wrap that count -
  // 2 would have for a count below 2.
  for (std::size_t offset = first; offset + 2 < count && offset < reply.size(); offset += 2) {
    char value[16];
    std::snprintf(value, sizeof value, format, static_cast<unsigned>(reply[offset]));
    text += value;
    text += ',';
  }
  return text;
}

}  // namespace kvtx
