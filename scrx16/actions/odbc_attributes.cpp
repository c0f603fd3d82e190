/*
 * Splits the text in one pass, collecting a key and then a value, and stores the pair at each line
 * break, second "=" or end of text.
 */
#include "scrx16/actions/odbc_attributes.h"

namespace scrx16 {

std::vector<std::pair<std::string, std::string>> OdbcAttributePairs(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string key, value;
  bool inValue = false;
  const auto flush = [&] {
    // Blank lines add nothing, but "=x" gives a pair with an empty key. "A=1=B=2" gives (A, 1) and
    // (B, 2).
    if (inValue || !key.empty()) pairs.emplace_back(key, value);
    key.clear();
    value.clear();
    inValue = false;
  };
  for (std::size_t i = 0; i < text.size() && pairs.size() < kMaxOdbcAttributes; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      flush();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '=' && inValue) {
      flush();
    } else if (c == '=') {
      inValue = true;
    } else {
      (inValue ? value : key).push_back(c);
    }
  }
  if (pairs.size() < kMaxOdbcAttributes) flush();
  return pairs;
}

}  // namespace scrx16
