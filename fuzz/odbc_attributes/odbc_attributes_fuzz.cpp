// Any bytes as the attributes of a data source (the last argument of ODBCCONFIGDATASOURCE():
// reading them stays in bounds, gives at most 30 pairs, and no key or value holds a line break
// or no value an "=", and the bytes of all pairs come from the text in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scrx16/actions/odbc_attributes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pairs = scrx16::OdbcAttributePairs(text);
  if (pairs.size() > scrx16::kMaxOdbcAttributes) std::abort();
  std::size_t from = 0;
  for (const auto& [key, value] : pairs) {
    if (key.find_first_of("\r\n=") != std::string::npos ||
        value.find_first_of("\r\n=") != std::string::npos)
      std::abort();
    // The key, then after an "=" the value, further on in the text than the pair before.
    const std::size_t at = text.find(key, from);
    if (at == std::string_view::npos) std::abort();
    from = at + key.size();
    if (!value.empty()) {
      const std::size_t valueAt = text.find(value, from);
      if (valueAt == std::string_view::npos) std::abort();
      from = valueAt + value.size();
    }
  }
  return 0;
}
