#pragma once
// The applications UNSETUP offers: the sections of UNSETUP.INI, read as plain text lines (the
// file's raw section listing), so every section is offered, "Application" included.

#include <string>
#include <string_view>
#include <vector>

namespace unsetup {

// The longest line read at once, in characters; the rest of a longer line is read as the next.
inline constexpr std::size_t kListingLineLength = 129;

// Every line (ended by CR LF) whose first character is "[" gives the line without its first and
// its last character, in file order.
std::vector<std::string> ApplicationsInListing(std::string_view text);

// The applications of the profile file (a DOS path); none when it cannot be read.
std::vector<std::string> ReadApplicationListing(std::string_view profile);

}  // namespace unsetup
