#include "w16/core/host_serial_devices.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string_view>

namespace w16 {

namespace fs = std::filesystem;

namespace {

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// Where a link leads, relative links taken from the link's folder; the path as it is when it is
// no link.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : canonical;
}

// The stable names of `device` among the links of one by-... folder, in the order of their names.
void addStableNames(const fs::path& folder, const fs::path& device, std::vector<fs::path>& names) {
  std::error_code error;
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code ignored;
    if (!entry.is_symlink(ignored)) continue;
    if (resolved(entry.path()) == device) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  names.insert(names.end(), found.begin(), found.end());
}

// The driver of a tty's device. A port of the kernel's serial core hangs from devices of its
// generic drivers "port" and "ctrl", below the device of the real one (serial8250, ...).
std::string driverOf(const fs::path& ttyFolder) {
  std::error_code error;
  fs::path device = fs::canonical(ttyFolder / "device", error);
  if (error) return {};
  for (int level = 0; level < 3 && !device.empty(); ++level, device = device.parent_path()) {
    std::error_code ignored;
    const fs::path driver = fs::read_symlink(device / "driver", ignored);
    if (!ignored && driver.filename() != "port" && driver.filename() != "ctrl")
      return driver.filename().string();
  }
  return {};
}

// A UART of the on-board kind whose port type is 0 (PORT_UNKNOWN): no chip behind it.
bool unknownUart(const fs::path& ttyFolder) {
  std::error_code error;
  if (!fs::exists(ttyFolder / "type", error)) return false;
  return firstLine(ttyFolder / "type") == "0";
}

std::string groupName(gid_t gid) {
  std::vector<char> buffer(16384);
  group entry{};
  group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return {};
  return found->gr_name;
}

// Whether the account database puts `user` (primary group `primary`) into group `gid`.
bool accountInGroup(const std::string& user, gid_t primary, gid_t gid) {
  if (primary == gid) return true;
  std::vector<char> buffer(16384);
  group entry{};
  group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return false;
  for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member)
    if (user == *member) return true;
  return false;
}

bool sessionInGroup(gid_t gid) {
  if (::getegid() == gid) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int filled = ::getgroups(count, groups.data());
  return filled > 0 &&
         std::find(groups.begin(), groups.begin() + filled, gid) != groups.begin() + filled;
}

}  // namespace

std::vector<HostSerialDevice> hostSerialDevices(const SerialDevicePlaces& places) {
  std::vector<HostSerialDevice> devices;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(places.sysClassTty, error)) {
    const fs::path folder = entry.path();
    std::error_code ignored;
    // Virtual terminals, pseudo-terminals and the console have no device behind them.
    if (!fs::exists(folder / "device", ignored) || unknownUart(folder)) continue;
    const fs::path node = places.dev / folder.filename();
    if (!fs::exists(node, ignored)) continue;
    HostSerialDevice device;
    device.device = node;
    device.driver = driverOf(folder);
    const fs::path target = resolved(node);
    addStableNames(places.dev / "serial" / "by-id", target, device.stableNames);
    addStableNames(places.dev / "serial" / "by-path", target, device.stableNames);
    devices.push_back(std::move(device));
  }
  std::sort(
      devices.begin(), devices.end(),
      [](const HostSerialDevice& a, const HostSerialDevice& b) { return a.device < b.device; });
  return devices;
}

std::optional<DeviceAccessProblem> deviceAccessProblem(const fs::path& device) {
  if (::access(device.c_str(), R_OK | W_OK) == 0 || errno != EACCES) return std::nullopt;
  DeviceAccessProblem problem;
  problem.device = resolved(device);
  struct stat node {};
  if (::stat(device.c_str(), &node) != 0) return problem;
  problem.group = groupName(node.st_gid);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    problem.user = found->pw_name;
    problem.inGroupAfterLogin =
        accountInGroup(problem.user, found->pw_gid, node.st_gid) && !sessionInGroup(node.st_gid);
  }
  return problem;
}

}  // namespace w16
