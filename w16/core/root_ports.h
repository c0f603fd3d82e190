#pragma once
// The COM ports of the machine root: COMn is what $W16_ROOT/dosdevices/comn links to. Listing
// them, and mapping a port to a host device (the link written for the user, instead of an
// `ln -s` by hand), for every program of the root.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "w16/core/host_serial_devices.h"
#include "w16/core/result.h"

namespace w16 {

inline constexpr int kHighestCommPort = 99;

// "COM7" (any case) -> 7; anything else -> 0.
int commPortNumber(std::string_view name);

// dosdevices/com<number> of the root.
std::filesystem::path rootPortLink(int number);

struct RootPort {
  int number = 0;                // 1 for COM1
  std::filesystem::path link;    // dosdevices/com1
  std::filesystem::path target;  // what the link says, as written
  std::filesystem::path device;  // where it leads, links followed (empty when nowhere)
  bool pseudoTerminal = false;   // the device is a pseudo-terminal (a simulator, socat)
  // Why the comm service refuses the link (a simulator that has ended; port_owner.h).
  std::optional<std::string> refused;
};

// The root's COM links in the order of their numbers.
std::vector<RootPort> rootPorts();

// Links COM<number> to `device` (an absolute path is kept as given: a /dev/serial/by-id name
// stays that name). The device must be a character device now. A link of a simulator that
// was there is replaced together with its owner record; a file that is no link is refused.
Status mapRootPort(int number, const std::filesystem::path& device);
// Removes the link of COM<number> (nothing to do when there is none).
Status unmapRootPort(int number);

// Why this user may not open the device behind COM<number>: nothing when it may, or when the
// port leads nowhere (deviceAccessProblem).
std::optional<DeviceAccessProblem> rootPortAccessProblem(int number);

// Puts a symbolic link `link` -> `target` in place in one rename, replacing a link that was
// there; an existing file that is no link is refused. The folder is created when missing.
Status placeLink(const std::filesystem::path& link, const std::filesystem::path& target);

}  // namespace w16
