/*
 * Handles the symbolic links in dosdevices that tie COM numbers to host devices. Listing walks the
 * folder and keeps the links whose names commPortNumber accepts, while mapping and unmapping build
 * the same path from the number with rootPortLink. The links on disk are the only state, so a call
 * sees what another process has changed. Mapping and unmapping change the link first and drop the
 * owner record only once that has worked.
 */
#include "w16/core/root_ports.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "w16/core/port_owner.h"
#include "w16/core/root.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

// The pseudo-terminal slaves' device numbers (/dev/pts/N).
bool pseudoTerminalNumber(dev_t device) { return ::major(device) >= 136 && ::major(device) <= 143; }

bool pseudoTerminalNode(const fs::path& device) {
  // st_rdev names a device only for a device node, so the file type is tested before the number.
  struct stat node {};
  return ::stat(device.c_str(), &node) == 0 && S_ISCHR(node.st_mode) &&
         pseudoTerminalNumber(node.st_rdev);
}

// False when sysfs names the device's class and it is not a terminal (/dev/null, /dev/video0);
// a pseudo-terminal, or a device sysfs does not know, may be a port.
bool mayBeTerminal(const struct stat& node) {
  if (pseudoTerminalNumber(node.st_rdev)) return true;
  std::error_code error;
  const fs::path subsystem =
      fs::read_symlink("/sys/dev/char/" + std::to_string(::major(node.st_rdev)) + ":" +
                           std::to_string(::minor(node.st_rdev)) + "/subsystem",
                       error);
  // For /dev/ttyS0 (4:64) the link read is /sys/dev/char/4:64/subsystem, which ends in "tty". A
  // link that cannot be read leaves the question open, and the device is let through.
  return error || subsystem.filename() == "tty";
}

}  // namespace

int commPortNumber(std::string_view name) {
  if (name.size() < 4) return 0;
  for (std::size_t i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
  int number = 0;
  const char* first = name.data() + 3;
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, number);
  // The end test turns down trailing text such as "COM1:", the range test "COM-1" and "COM100",
  // and the error test a number too large for int.
  if (error != std::errc() || end != last || number < 1 || number > kHighestCommPort) return 0;
  return number;
}

fs::path rootPortLink(int number) { return dosdevicesPath() / ("com" + std::to_string(number)); }

std::vector<RootPort> rootPorts() {
  std::vector<RootPort> ports;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dosdevicesPath(), error)) {
    const int number = commPortNumber(entry.path().filename().string());
    std::error_code ignored;
    // A plain file named com1 is no mapping and is left out.
    if (number == 0 || !entry.is_symlink(ignored)) continue;
    RootPort port;
    port.number = number;
    port.link = entry.path();
    port.target = fs::read_symlink(entry.path(), ignored);
    const fs::path device = fs::canonical(entry.path(), ignored);
    // canonical fails on a link that leads nowhere. The port is still listed with its target, but
    // device stays empty and pseudoTerminal false.
    if (!ignored) port.device = device;
    port.pseudoTerminal = !port.device.empty() && pseudoTerminalNode(port.device);
    port.refused = stalePortLink(entry.path());
    ports.push_back(std::move(port));
  }
  std::sort(ports.begin(), ports.end(),
            [](const RootPort& a, const RootPort& b) { return a.number < b.number; });
  return ports;
}

std::optional<DeviceAccessProblem> rootPortAccessProblem(int number) {
  if (number < 1 || number > kHighestCommPort) return std::nullopt;
  return deviceAccessProblem(rootPortLink(number));
}

Status placeLink(const fs::path& link, const fs::path& target) {
  std::error_code error;
  fs::create_directories(link.parent_path(), error);
  const auto status = fs::symlink_status(link, error);
  if (fs::exists(status) && !fs::is_symlink(status))
    return Error{link.string() + " exists and is not a link"};
  // Made beside it and renamed over it, so the port is never without a link meanwhile.
  const fs::path fresh =
      link.parent_path() / ("." + link.filename().string() + ".new-" + std::to_string(::getpid()));
  // A leftover of the same name would make create_symlink fail. The leading dot keeps the
  // temporary link out of rootPorts, since commPortNumber does not accept it.
  fs::remove(fresh, error);
  fs::create_symlink(target, fresh, error);
  if (error) return Error{"cannot link " + link.string() + ": " + error.message()};
  fs::rename(fresh, link, error);
  if (error) {
    // A separate code, so that the clean-up does not overwrite the rename's error before it is
    // reported.
    std::error_code ignored;
    fs::remove(fresh, ignored);
    return Error{"cannot link " + link.string() + ": " + error.message()};
  }
  return success();
}

Status mapRootPort(int number, const fs::path& device) {
  if (number < 1 || number > kHighestCommPort)
    return Error{"COM" + std::to_string(number) + " is not a port (COM1 ... COM99)"};
  std::error_code error;
  // A relative target would be resolved from dosdevices, not from the caller's folder, so it is
  // made absolute first.
  const fs::path target = device.is_absolute() ? device : fs::absolute(device, error);
  struct stat node {};
  if (::stat(target.c_str(), &node) != 0) return Error{target.string() + " does not exist"};
  if (!S_ISCHR(node.st_mode) || !mayBeTerminal(node))
    return Error{target.string() + " is not a serial device"};
  const fs::path link = rootPortLink(number);
  if (auto placed = placeLink(link, target); !placed) return placed;
  // The link is the user's now: a simulator's record would speak of another terminal.
  removePortOwner(link);
  return success();
}

Status unmapRootPort(int number) {
  if (number < 1 || number > kHighestCommPort)
    return Error{"COM" + std::to_string(number) + " is not a port (COM1 ... COM99)"};
  const fs::path link = rootPortLink(number);
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose device has gone can still be removed.
  const auto status = fs::symlink_status(link, error);
  if (!fs::exists(status) && !fs::is_symlink(status)) return success();
  if (!fs::is_symlink(status)) return Error{link.string() + " exists and is not a link"};
  fs::remove(link, error);
  if (error) return Error{"cannot remove " + link.string() + ": " + error.message()};
  removePortOwner(link);
  return success();
}

}  // namespace w16
