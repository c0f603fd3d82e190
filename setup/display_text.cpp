#include "setup/display_text.h"

#include <algorithm>

#include "w16/core/files.h"

namespace setup {

std::string DisplayTextOf(std::string_view bytes) {
  std::string_view line = bytes.substr(0, std::min(bytes.find("\r\n"), bytes.size()));
  line = line.substr(0, std::min(line.find('\0'), line.size()));
  return std::string(line.substr(0, kDisplayTextLength));
}

std::string ReadDisplayText() {
  const w16::HFILE file = w16::_lopen("SETUP.DAT", w16::OF_READ);
  if (file == w16::HFILE_ERROR) return {};
  // One byte beyond the longest text, so that a CR LF right after it is seen.
  char buffer[kDisplayTextLength + 1];
  const long read = w16::_lread(file, buffer, sizeof buffer);
  w16::_lclose(file);
  return read > 0 ? DisplayTextOf(std::string_view(buffer, static_cast<std::size_t>(read)))
                  : std::string();
}

}  // namespace setup
