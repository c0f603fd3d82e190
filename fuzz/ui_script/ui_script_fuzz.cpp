// Any bytes as a UI script: parsing stays in bounds and either fails with a message naming the
// line or gives actions whose numbers the headless view can add up without overflow.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "w16/ui/ui_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = w16::parseUiScript(text);
  if (!parsed) {
    if (parsed.error().rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  int previous = 0;
  for (const w16::ScriptAction& action : *parsed) {
    if (action.line <= previous || action.source.empty()) std::abort();
    previous = action.line;
    if (action.number < INT_MIN || action.number > INT_MAX || action.position < INT_MIN ||
        action.position > INT_MAX)
      std::abort();
    if (action.verb == w16::ScriptVerb::Wait && action.number < 0) std::abort();
  }
  return 0;
}
