// Any bytes as a DDE execute string of the Program Manager command language: parsing stays in
// bounds, and a string that parses carries no bracket outside quotes in its command names.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/progman/execute_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto commands = progman::parseExecuteString(text);
  if (!commands) return 0;
  for (const progman::Command& command : *commands) {
    if (command.name.empty() || command.name.find_first_of("[]()\",") != std::string::npos)
      std::abort();
    for (const std::string& argument : command.arguments)
      if (argument.size() > size) std::abort();
  }
  return 0;
}
