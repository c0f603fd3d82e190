#pragma once
// The profile entries the support library reads: WIN.INI and the program's own profile (its
// executable name with ".INI" in the Windows directory: SCRX16.INI, SETUP.INI, UNSETUP.INI).

#include <string>
#include <string_view>

namespace setupsupport {

int ReadWinIniInt(std::string_view section, std::string_view key, int defaultValue);

std::string ReadProgramProfileString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, std::size_t maxLength = 128);
int ReadProgramProfileInt(std::string_view section, std::string_view key, int defaultValue);

}  // namespace setupsupport
