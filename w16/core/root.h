#pragma once
// The simulated machine: a Wine-style root folder ($W16_ROOT, default ~/.w16) holding drive C:,
// the drive and port links, and the machine settings.

#include <filesystem>

#include "w16/core/result.h"

namespace w16 {

// The root folder as configured now; read from the environment on every call, so a test or a
// tool can switch roots by setting W16_ROOT.
std::filesystem::path rootPath();

// Creates whatever of the layout is missing and returns the root:
//   drive_c/WINDOWS/SYSTEM/, dosdevices/c: -> ../drive_c, dosdevices/z: -> /, w16.ini.
// Existing files and links are left as they are.
Result<std::filesystem::path> ensureRoot();

// Frequently used places of the root (the layout is created first).
std::filesystem::path dosdevicesPath();
std::filesystem::path machineSettingsPath();  // w16.ini

}  // namespace w16
