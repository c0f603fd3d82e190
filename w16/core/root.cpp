#include "w16/core/root.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace w16 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultMachineSettings =
    "[Machine]\r\n"
    "WindowsVersion=3.10\r\n"
    "NT=0\r\n"
    "ScreenWidth=1024\r\n"
    "ScreenHeight=768\r\n"
    "Country=44\r\n";

Status ensureLink(const fs::path& link, const fs::path& target) {
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(link, error))) return success();
  fs::create_directory_symlink(target, link, error);
  if (error) return Error{"cannot create " + link.string() + ": " + error.message()};
  return success();
}

}  // namespace

fs::path rootPath() {
  if (const char* root = std::getenv("W16_ROOT"); root != nullptr && *root != '\0') return root;
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / ".w16";
}

Result<fs::path> ensureRoot() {
  const fs::path root = rootPath();
  std::error_code error;
  fs::create_directories(root / "drive_c" / "WINDOWS" / "SYSTEM", error);
  if (error)
    return Error{"cannot create the machine root " + root.string() + ": " + error.message()};
  fs::create_directories(root / "dosdevices", error);
  if (error)
    return Error{"cannot create " + (root / "dosdevices").string() + ": " + error.message()};
  if (auto linked = ensureLink(root / "dosdevices" / "c:", "../drive_c"); !linked)
    return Error{linked.error()};
  if (auto linked = ensureLink(root / "dosdevices" / "z:", "/"); !linked)
    return Error{linked.error()};
  const fs::path settings = root / "w16.ini";
  if (!fs::exists(settings, error)) {
    const fs::path temporary = root / "w16.ini.new";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << kDefaultMachineSettings;
      if (!out) return Error{"cannot write " + settings.string()};
    }
    fs::rename(temporary, settings, error);
    if (error) return Error{"cannot write " + settings.string() + ": " + error.message()};
  }
  return root;
}

fs::path dosdevicesPath() {
  (void)ensureRoot();
  return rootPath() / "dosdevices";
}

fs::path machineSettingsPath() {
  (void)ensureRoot();
  return rootPath() / "w16.ini";
}

}  // namespace w16
