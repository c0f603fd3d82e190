#pragma once
// The 8.3 alias of a long de-install script name, as a 32-bit installation may have recorded
// it: UNSETUP reaches such a script through its alias.

#include <string>
#include <string_view>

namespace unsetup {

// When the file name (after the last backslash, trailing blanks removed) has more than eight
// characters before its ".", the path with the file name's first six characters, "~1" and its
// extension from the "." on (C:\APP\UNINSTALLER.SCR -> C:\APP\UNINST~1.SCR); otherwise the
// path as it is.
std::string ShortScriptPath(std::string_view path);

}  // namespace unsetup
