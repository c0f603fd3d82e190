/*
 * Adds a caseless prefix test and a copying replace to the shared text helpers.
 */
#include "scrx16/engine/ansi_text.h"

#include "setupsupport/text.h"

namespace scrx16 {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  // Keeps text[i] in range below; an empty prefix matches any text.
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (ansiUpper(text[i]) != ansiUpper(prefix[i])) return false;
  return true;
}

std::string replaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement) {
  // The library function edits in place, so it works on a copy.
  std::string result(text);
  setupsupport::ReplaceAll(result, sought, replacement);
  return result;
}

}  // namespace scrx16
