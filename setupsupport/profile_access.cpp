/*
 * Reads settings from WIN.INI and from the program's own profile by forwarding to the w16 profile
 * calls. The own profile's name is asked for again at each read, so nothing is cached here.
 */
#include "setupsupport/profile_access.h"

#include "w16/core/environment.h"
#include "w16/core/profile.h"

namespace setupsupport {

namespace {

// The program's own profile: its module name with ".INI", in the Windows directory.
std::string programProfile() { return w16::programProfileName(); }

}  // namespace

int ReadWinIniInt(std::string_view section, std::string_view key, int defaultValue) {
  return w16::GetProfileInt(section, key, defaultValue);
}

std::string ReadProgramProfileString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, std::size_t maxLength) {
  // The added 1 leaves room for the terminating zero, which the Windows call of this name counts
  // in its size: 128 characters need 129.
  return w16::GetPrivateProfileString(section, key, defaultValue, maxLength + 1, programProfile());
}

int ReadProgramProfileInt(std::string_view section, std::string_view key, int defaultValue) {
  return w16::GetPrivateProfileInt(section, key, defaultValue, programProfile());
}

}  // namespace setupsupport
