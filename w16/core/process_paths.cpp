#include "w16/core/process_paths.h"

#include <string>
#include <vector>

#include "w16/core/root.h"

namespace w16::process {

namespace fs = std::filesystem;

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// One component looked up without regard to case; the exact name wins.
std::optional<fs::path> childOf(const fs::path& folder, std::string_view name) {
  std::error_code error;
  const fs::path exact = folder / std::string(name);
  if (fs::exists(exact, error)) return exact;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (sameName(entry.path().filename().string(), name)) return entry.path();
  return std::nullopt;
}

// A DOS path to its host file: "X:\..." starts at the drive's link in dosdevices, "\..." at
// drive C:, anything else at the current directory; ".." never climbs above the drive.
std::optional<fs::path> resolve(std::string_view dosPath) {
  fs::path base;
  fs::path driveRoot;
  std::string_view rest = dosPath;
  if (rest.size() >= 2 && rest[1] == ':') {
    driveRoot = rootPath() / "dosdevices" / (std::string(1, lower(rest[0])) + ":");
    base = driveRoot;
    rest.remove_prefix(2);
  } else if (!rest.empty() && rest[0] == '\\') {
    driveRoot = rootPath() / "dosdevices" / "c:";
    base = driveRoot;
  } else {
    base = fs::current_path();
  }
  fs::path current = base;
  std::vector<fs::path> stack;
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t end = std::min(rest.find_first_of("\\/", start), rest.size());
    const std::string_view component = rest.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!stack.empty()) {
        current = stack.back();
        stack.pop_back();
      }
      continue;
    }
    auto next = childOf(current, component);
    if (!next) return std::nullopt;
    stack.push_back(current);
    current = *next;
  }
  return current;
}

bool isProgramFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

std::optional<fs::path> findProgram(std::string_view dosName) {
  if (dosName.empty()) return std::nullopt;
  std::vector<std::string> names;
  const std::size_t lastSeparator = dosName.find_last_of("\\:");
  const std::string_view fileName =
      lastSeparator == std::string_view::npos ? dosName : dosName.substr(lastSeparator + 1);
  if (fileName.find('.') == std::string_view::npos) names.push_back(std::string(dosName) + ".EXE");
  names.emplace_back(dosName);

  std::vector<std::string> folders;
  if (lastSeparator == std::string_view::npos) {
    folders = {"", "C:\\WINDOWS\\", "C:\\WINDOWS\\SYSTEM\\"};
    (void)ensureRoot();
  } else {
    folders = {""};
  }
  for (const auto& folder : folders)
    for (const auto& name : names)
      if (auto path = resolve(folder + name); path && isProgramFile(*path)) return path;
  return std::nullopt;
}

}  // namespace w16::process
