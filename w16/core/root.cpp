#include "w16/core/root.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "w16/core/atomic_file.h"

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

// Several programs may start on a fresh root at once: a link that a sibling made first is as
// good as one's own.
Status ensureLink(const fs::path& link, const fs::path& target) {
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(link, error))) return success();
  fs::create_directory_symlink(target, link, error);
  if (error && fs::is_symlink(fs::symlink_status(link))) return success();
  if (error) return Error{"cannot create " + link.string() + ": " + error.message()};
  return success();
}

// Writes the default machine settings under a name of this process's own and links it into
// place, which never replaces a file a sibling has put there meanwhile: the first one stays.
Status createMachineSettings(const fs::path& settings) {
  removeLeftovers(settings.parent_path(), settings);
  const fs::path temporary =
      settings.parent_path() / temporaryFileName(settings.filename().string());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << kDefaultMachineSettings;
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return Error{"cannot write " + settings.string()};
    }
  }
  std::error_code error;
  fs::create_hard_link(temporary, settings, error);
  if (error && error != std::errc::file_exists) {
    // A file system without hard links: a plain rename, unless a sibling was first after all.
    error.clear();
    if (!fs::exists(settings, error)) fs::rename(temporary, settings, error);
  }
  std::error_code ignored;
  fs::remove(temporary, ignored);
  if (error && error != std::errc::file_exists)
    return Error{"cannot write " + settings.string() + ": " + error.message()};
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
  if (!fs::exists(settings, error))
    if (auto created = createMachineSettings(settings); !created) return Error{created.error()};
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
