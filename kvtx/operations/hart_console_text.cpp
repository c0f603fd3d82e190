#include "kvtx/operations/hart_console_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace kvtx::console {

namespace {

bool allowedInInstruction(char c) {
  return c == ' ' || c == ',' || c == 'x' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool partOfByte(char c) { return c == 'x' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool partOfNumber(char c) { return c == '.' || c == '-' || (c >= '0' && c <= '9'); }

// The byte offset of the character `count` of a UTF-8 text (its size when shorter).
std::size_t characterOffset(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < count; ++characters) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// The characters of `text` from `at` up to the next comma that `wanted` takes, at most
// kLongestNumber of them; `at` moves to that comma (or the end).
template <class Wanted>
std::string collect(std::string_view text, std::size_t& at, Wanted wanted) {
  std::string number;
  for (; at < text.size() && text[at] != ','; ++at)
    if (wanted(text[at]) && number.size() < kLongestNumber) number.push_back(text[at]);
  return number;
}

}  // namespace

std::string filterInstruction(std::string_view text) {
  const std::size_t header = characterOffset(text, kHeaderCharacters);
  std::size_t cut = text.size();
  for (std::size_t at = text.size(); at > header; --at)
    if (!allowedInInstruction(text[at - 1])) cut = at - 1;
  // Every byte of a character beyond ASCII is refused, its first one too: no cut falls inside.
  return std::string(text.substr(0, cut));
}

std::vector<std::uint8_t> parseBytes(std::string_view text, std::size_t limit) {
  std::vector<std::uint8_t> bytes;
  // The text with one comma appended: the last number ends there.
  const std::size_t length = text.size();
  std::string withComma(text);
  withComma.push_back(',');
  std::size_t at = withComma.find('0');
  if (at == std::string::npos) return bytes;
  while (at < length && bytes.size() < limit) {
    const std::string number = collect(withComma, at, partOfByte);
    const long value = std::strtol(number.c_str(), nullptr, 0);
    bytes.push_back(static_cast<std::uint8_t>(static_cast<unsigned long>(value) & 0xFF));
    while (at < withComma.size() && withComma[at] == ',') ++at;
  }
  return bytes;
}

double parseNumber(std::string_view text) {
  const std::size_t length = text.size();
  std::string withComma(text);
  withComma.push_back(',');
  std::size_t at = withComma.find_first_of("-0123456789");
  if (at == std::string::npos || at >= length) return 0.0;
  const std::string number = collect(withComma, at, partOfNumber);
  // The longest prefix that is a number, whatever the locale's decimal point ("1.5.2" is 1.5,
  // "-" and "--5" are 0).
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() ? value : 0.0;
}

std::string shortByteText(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%#2.0x", byte);
  return text;
}

std::string paddedByteText(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%#2.2x", byte);
  return text;
}

}  // namespace kvtx::console
