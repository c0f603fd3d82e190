#pragma once
// The resources of UNSETUP: the selection dialog 1101 and the string table (the messages
// 5000 ... 5006 and the program title 57344).

namespace unsetup::resources {

inline constexpr int kSelectionDialog = 1101;
inline constexpr int kApplicationList = 100;  // list box 100 of dialog 1101

// The messages, with their fill-ins.
inline constexpr unsigned kNotInstalled = 5000;           // %1 application
inline constexpr unsigned kUnknownVersion = 5001;         // %1 application
inline constexpr unsigned kNoScriptEntry = 5002;          // %1 application
inline constexpr unsigned kScriptMissing = 5003;          // %1 script path
inline constexpr unsigned kNoInterpreterEntry = 5004;     // %1 application
inline constexpr unsigned kInterpreterMissing = 5005;     // %1 interpreter path
inline constexpr unsigned kInterpreterNotStarted = 5006;  // %1 command line, %2 WinExec's value

// Adds the template and the strings (ANSI texts; a leading "!" selects the exclamation icon) to
// the program's resource table (w16::resources()).
void RegisterResources();

}  // namespace unsetup::resources
