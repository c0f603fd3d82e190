#pragma once
// The registration database of Windows 3.1: keys under the classes root, each with one text
// value. It is kept in CLASSES.REG in the Windows directory, in the form of the registry editor's
// export ("REGEDIT", then one "HKEY_CLASSES_ROOT\key = value" line per key), read on every call and
// rewritten atomically on every change, so several programs of one machine see one database.
//
// The calls also take the other predefined keys of the later Windows registry, for programs that
// use them on a later Windows: HKEY_LOCAL_MACHINE is kept in SYSTEM.REG and HKEY_USERS in
// USER.REG (same form, their own root name on each line); HKEY_CURRENT_USER is HKEY_USERS\.DEFAULT
// and HKEY_CURRENT_CONFIG is HKEY_LOCAL_MACHINE\Config\0001, as on a Windows 95 machine without
// user profiles. HKEY_PERFORMANCE_DATA and HKEY_DYN_DATA, whose contents the system makes up as
// it runs, are empty and refuse every change (ERROR_ACCESS_DENIED).

#include <cstdint>
#include <string>
#include <string_view>

namespace w16 {

using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 1;
// The classes root under its 32-bit number, accepted as the same key.
inline constexpr HKEY HKEY_CLASSES_ROOT_32 = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
inline constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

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
// below its root key (ERROR_INVALID_PARAMETER). A predefined key always exists.

// Opens an existing key (ERROR_BADKEY when it is missing).
long RegOpenKey(HKEY key, std::string_view subKey, HKEY* result);
// Opens a key, creating it and its missing parents.
long RegCreateKey(HKEY key, std::string_view subKey, HKEY* result);
// Sets the value of a sub-key (created when missing); only REG_SZ is known.
long RegSetValue(HKEY key, std::string_view subKey, std::uint32_t type, std::string_view value);
// The value of a sub-key: "" for a key that has none, ERROR_BADKEY for a missing key.
long RegQueryValue(HKEY key, std::string_view subKey, std::string& value);
// Deletes a key with all its sub-keys. A predefined key itself is never deleted
// (ERROR_ACCESS_DENIED), so an empty key name cannot wipe a database.
long RegDeleteKey(HKEY key, std::string_view subKey);
long RegCloseKey(HKEY key);

// The DOS paths of the database files.
inline constexpr const char* kRegistryFile = "C:\\WINDOWS\\CLASSES.REG";
inline constexpr const char* kMachineRegistryFile = "C:\\WINDOWS\\SYSTEM.REG";
inline constexpr const char* kUsersRegistryFile = "C:\\WINDOWS\\USER.REG";

}  // namespace w16
