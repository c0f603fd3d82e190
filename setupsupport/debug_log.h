#pragma once
// The optional debug log of the setup programs. It is switched on by "Debug"/"Debug" (non-zero)
// in the program's own profile and written to "Debug"/"OutputTo" (default "C:\DEBUG.DBG").
// Before a program has installed its string table (no application object yet) the log is on,
// goes to "C:\DEBUG.DBG" and calls the program "GlobalStart". Every entry opens the file,
// appends the text unchanged and closes it again, so the log survives a crash and other
// programs may read it meanwhile. A log that cannot be opened is reported once; the program
// then goes on without it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace setupsupport {

void DebugLog(std::string_view text);
// The number in decimal ("%ld").
void DebugLogNumber(long value);
// Bytes as "%3d %c  " (from 32 up) or "%3d .  " (control bytes), 12 to a line, each line
// ended with "\r\n".
void DebugLogDump(const void* bytes, std::size_t length);
// The text DebugLogDump writes, for programs that write their log through their own channel.
std::string DebugDumpText(const void* bytes, std::size_t length);

// Whether entries are written (reads the settings on first use).
bool DebugLogEnabled();

// A file the log must never be written into: a script the program runs (a log appended to it
// would be run as script lines). The log refuses such a file as it refuses one it cannot open.
// Either way it says "Failed to open debug file for writing" once and goes on without a log.
void ProtectFromDebugLog(std::string_view dosPath);

// Forgets the settings and the start-up line, so the next entry reads them again (tests).
void ResetDebugLog();

}  // namespace setupsupport
