// Any bytes as SETUP.DAT: the display text stays in bounds, is at most 199 characters, holds
// no CR LF and no NUL, and is the start of the file.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "setup/display_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = setup::DisplayTextOf(bytes);
  if (text.size() > setup::kDisplayTextLength || text.find("\r\n") != std::string::npos ||
      text.find('\0') != std::string::npos || !bytes.starts_with(text))
    std::abort();
  return 0;
}
