#include "setupsupport/profile_access.h"

namespace setupsupport {

// Until the profile services are linked, every entry reads as its default.
int ReadWinIniInt(std::string_view, std::string_view, int defaultValue) { return defaultValue; }

std::string ReadProgramProfileString(std::string_view, std::string_view,
                                     std::string_view defaultValue, std::size_t maxLength) {
  return std::string(defaultValue.substr(0, maxLength));
}

int ReadProgramProfileInt(std::string_view, std::string_view, int defaultValue) {
  return defaultValue;
}

}  // namespace setupsupport
