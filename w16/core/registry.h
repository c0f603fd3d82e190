#pragma once
// The registration database of Windows 3.1: keys under the classes root, each with one text
// value. It is kept in CLASSES.REG in the Windows directory, in the form of the registry editor's
// export ("REGEDIT", then one "HKEY_CLASSES_ROOT\key = value" line per key), read on every call and
// rewritten atomically on every change, so several programs of one machine see one database.

#include <cstdint>
#include <string>
#include <string_view>

namespace w16 {

using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 1;
// The classes root under its 32-bit number, accepted as the same key.
inline constexpr HKEY HKEY_CLASSES_ROOT_32 = 0x80000000u;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_BADDB = 1;
inline constexpr long ERROR_BADKEY = 2;
inline constexpr long ERROR_CANTOPEN = 3;
inline constexpr long ERROR_CANTREAD = 4;
inline constexpr long ERROR_CANTWRITE = 5;
inline constexpr long ERROR_ACCESS_DENIED = 8;
inline constexpr long ERROR_INVALID_PARAMETER = 87;

inline constexpr std::uint32_t REG_SZ = 1;

// Sub-key paths are backslash-separated names, matched without regard to case; an empty path is
// the key itself. Names and values must not hold line breaks, and names neither hold " = " nor
// end in " =", since the database file could not keep them, and a key lies at most 512 levels
// below the classes root (ERROR_INVALID_PARAMETER).

// Opens an existing key (ERROR_BADKEY when it is missing).
long RegOpenKey(HKEY key, std::string_view subKey, HKEY* result);
// Opens a key, creating it and its missing parents.
long RegCreateKey(HKEY key, std::string_view subKey, HKEY* result);
// Sets the value of a sub-key (created when missing); only REG_SZ is known.
long RegSetValue(HKEY key, std::string_view subKey, std::uint32_t type, std::string_view value);
// The value of a sub-key: "" for a key that has none, ERROR_BADKEY for a missing key.
long RegQueryValue(HKEY key, std::string_view subKey, std::string& value);
// Deletes a key with all its sub-keys. The classes root itself is never deleted
// (ERROR_ACCESS_DENIED), so an empty key name cannot wipe the database.
long RegDeleteKey(HKEY key, std::string_view subKey);
long RegCloseKey(HKEY key);

// The DOS path of the database file.
inline constexpr const char* kRegistryFile = "C:\\WINDOWS\\CLASSES.REG";

}  // namespace w16
