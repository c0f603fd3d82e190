#pragma once
// Byte-string helpers for the ANSI texts the programs work on: case folding of ASCII letters only
// (as the DOS and profile name comparisons do), the case rules of the Windows character set
// (code page 1252) as AnsiUpper / AnsiLower and lstrcmp apply them, splitting at a separator,
// and blank trimming.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

constexpr char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string asciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = asciiUpper(c);
  return result;
}

constexpr char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = asciiLower(c);
  return result;
}

constexpr bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  return true;
}

// Three-way comparison without regard to ASCII case, bytes compared unsigned.
constexpr int compareNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(asciiUpper(a[i]));
    const auto y = static_cast<unsigned char>(asciiUpper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// AnsiUpper / AnsiLower: the letters of code page 1252, accented ones included (e with acute,
// s and z with caron, oe, y with diaeresis), in and out of their upper-case form.
char ansiUpper(char c);
char ansiLower(char c);
std::string ansiUpper(std::string_view text);
std::string ansiLower(std::string_view text);

// Ordered like lstrcmp: letters compare by their upper-case form first (so "a" < "B"), and
// only texts that differ in nothing but case are ordered by case, lower case first.
// Returns < 0, 0 or > 0.
int lstrcmpAnsi(std::string_view left, std::string_view right);

// The parts of `text` between the `separator` bytes, empty ones included ("a;;b" has three, ""
// has one), or without the empty ones when `dropEmpty` is set.
inline std::vector<std::string> splitText(std::string_view text, char separator,
                                          bool dropEmpty = false) {
  std::vector<std::string> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    const std::string_view part = text.substr(0, end);
    if (!dropEmpty || !part.empty()) parts.emplace_back(part);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace w16
