/*
 * Folds the case of single bytes by code page 1252 and builds string folding and an ordering on
 * that. lstrcmpAnsi goes through its texts twice: first by upper-case form, then, for texts equal
 * but for case, by the case itself. No locale is consulted.
 */
#include "w16/core/ansi_text.h"

namespace w16 {

char ansiUpper(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Accented letters also lie 32 apart; 0xF7 is the division sign within their range and has no
  // upper case.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A:
      return static_cast<char>(0x8A);  // s caron
    case 0x9C:
      return static_cast<char>(0x8C);  // oe
    case 0x9E:
      return static_cast<char>(0x8E);  // z caron
    case 0xFF:
      return static_cast<char>(0x9F);  // y diaeresis
    default:
      return c;
  }
}

char ansiLower(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // 0xD7, the multiplication sign, is left out likewise.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  switch (u) {
    case 0x8A:
      return static_cast<char>(0x9A);
    case 0x8C:
      return static_cast<char>(0x9C);
    case 0x8E:
      return static_cast<char>(0x9E);
    case 0x9F:
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

std::string ansiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ansiUpper(c);
  return result;
}

std::string ansiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ansiLower(c);
  return result;
}

int lstrcmpAnsi(std::string_view left, std::string_view right) {
  const std::size_t common = left.size() < right.size() ? left.size() : right.size();
  for (std::size_t i = 0; i < common; ++i) {
    // Unsigned, so that accented letters sort after the ASCII ones.
    const auto a = static_cast<unsigned char>(ansiUpper(left[i]));
    const auto b = static_cast<unsigned char>(ansiUpper(right[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
  // "ab" and "aB" first differ at index 1, where the left has the lower case, so the result is -1.
  for (std::size_t i = 0; i < common; ++i) {
    if (left[i] == right[i]) continue;
    // Same letter in another case: lower case sorts first.
    return left[i] == ansiLower(left[i]) ? -1 : 1;
  }
  return 0;
}

}  // namespace w16
