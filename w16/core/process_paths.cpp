/*
 * Turns a DOS program name into a host file by trying each candidate name in each folder and
 * taking the first that resolves to a regular file. Only a name without directory or drive goes on
 * to the settings file when the folders yield nothing.
 */
#include "w16/core/process_paths.h"

#include <string>
#include <vector>

#include "w16/core/atomic_file.h"
#include "w16/core/dos_path.h"
#include "w16/core/environment.h"
#include "w16/core/profile_document.h"
#include "w16/core/root.h"

namespace w16::process {

namespace fs = std::filesystem;

namespace {

bool isProgramFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// A program the machine has without a file on its drives: [Programs] of w16.ini names its host
// file ("REGSVR.EXE=/usr/bin/regsvr").
std::optional<fs::path> machineProgram(const std::vector<std::string>& names) {
  const auto bytes = readWholeFile(machineSettingsPath());
  if (!bytes) return std::nullopt;
  const ProfileDocument settings = ProfileDocument::parse(*bytes);
  for (const auto& name : names) {
    const auto host = settings.value("Programs", name);
    if (host && !host->empty() && fs::path(*host).is_absolute() && isProgramFile(*host))
      return fs::path(*host);
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> findProgram(std::string_view dosName) {
  if (dosName.empty()) return std::nullopt;
  std::vector<std::string> names;
  // The colon counts as a separator, so C:PROG is resolved as it stands and skips the search
  // folders.
  const std::size_t lastSeparator = dosName.find_last_of("\\:");
  const std::string_view fileName =
      lastSeparator == std::string_view::npos ? dosName : dosName.substr(lastSeparator + 1);
  // Only the part after the last separator is checked for a dot: in C:\APPS.V2\RUN the dot belongs
  // to the folder, so RUN.EXE is still tried first.
  if (fileName.find('.') == std::string_view::npos) names.push_back(std::string(dosName) + ".EXE");
  names.emplace_back(dosName);

  std::vector<std::string> folders;
  if (lastSeparator == std::string_view::npos) {
    (void)ensureRoot();
    std::string current = currentDirectory();
    if (!current.empty() && current.back() != '\\') current.push_back('\\');
    folders = {current, GetWindowsDirectory() + "\\", GetSystemDirectory() + "\\"};
  } else {
    folders = {""};
  }
  // Both names are tried in one folder before the next, so a plain PROG in the current directory
  // wins over PROG.EXE in the Windows directory.
  for (const auto& folder : folders)
    for (const auto& name : names)
      if (auto path = resolveDosPath(folder + name); path && isProgramFile(*path)) return *path;
  if (lastSeparator == std::string_view::npos) return machineProgram(names);
  return std::nullopt;
}

}  // namespace w16::process
