/*
 * Builds the report on serial devices and COM ports, and carries out a single mapping request. The
 * report joins two lists: a device line names the ports that lead to it, and a port line tells its
 * target and state. Both kinds of line share the same note on missing permission. Mapping splits
 * its argument at the first equals sign, then removes or writes the link.
 */
#include "kvtx/batch/ports_command.h"

#include <algorithm>

namespace kvtx {

namespace {

namespace fs = std::filesystem;

std::string comName(int number) { return "COM" + std::to_string(number); }

// The COM ports that lead to `device`, as " = COM1, COM3".
std::string mappedAs(const fs::path& device, const std::vector<w16::RootPort>& ports) {
  std::error_code error;
  // Links are resolved first, so a by-id name and the node it leads to compare equal. The
  // error_code form does not throw; a failure gives an empty path, which matches no port because
  // ports without a device are skipped.
  const fs::path node = fs::weakly_canonical(device, error);
  std::string names;
  for (const w16::RootPort& port : ports)
    if (!port.device.empty() && port.device == node)
      names += (names.empty() ? " = " : ", ") + comName(port.number);
  return names;
}

std::string accessNote(const fs::path& device) {
  const auto problem = w16::deviceAccessProblem(device);
  if (!problem) return {};
  // A group that is empty or root is one the user cannot usefully be told to join, so this case
  // comes before the advice about groups.
  if (problem->group.empty() || problem->group == "root")
    return "  (no permission: only root may open it)";
  if (problem->inGroupAfterLogin)
    return "  (no permission yet: log in again to use the group " + problem->group + ")";
  return "  (no permission: join the group " + problem->group + ")";
}

std::string portState(const w16::RootPort& port) {
  // The order matters: a refused or missing port returns here, and the notes below need a device
  // to describe.
  if (port.refused) return "  (refused: " + *port.refused + ")";
  if (port.device.empty()) return "  (missing)";
  std::string state;
  // The caller prints the target already, so the device is added just when the two differ, as for
  // a by-id link.
  if (port.device != port.target) state += "  (" + port.device.string() + ")";
  if (port.pseudoTerminal) state += "  pseudo-terminal";
  return state + accessNote(port.device);
}

}  // namespace

std::string portsReport(const std::vector<w16::HostSerialDevice>& devices,
                        const std::vector<w16::RootPort>& ports, const std::string& root) {
  std::string text = "Serial devices of this machine:\n";
  if (devices.empty()) text += "  none found\n";
  for (const w16::HostSerialDevice& device : devices) {
    text += "  " + device.device.string();
    if (!device.driver.empty()) text += "  " + device.driver;
    text += mappedAs(device.device, ports) + accessNote(device.device) + "\n";
    for (const fs::path& name : device.stableNames) text += "      " + name.string() + "\n";
  }
  text += "COM ports of the machine root " + root + ":\n";
  if (ports.empty()) text += "  none mapped\n";
  for (const w16::RootPort& port : ports)
    text += "  " + comName(port.number) + " -> " + port.target.string() + portState(port) + "\n";
  text +=
      "Map a port: kvtx --map COM1=DEVICE (a stable /dev/serial/by-id name is best); remove "
      "it: kvtx --map COM1=\n";
  return text;
}

w16::Result<std::string> mapPort(std::string_view assignment) {
  const auto equals = assignment.find('=');
  // Zero stands for both a missing equals sign and a name that is no COM port, so past the check
  // below the position is a real one.
  const int number =
      equals == std::string_view::npos ? 0 : w16::commPortNumber(assignment.substr(0, equals));
  if (number == 0)
    return w16::Error{"--map needs COMn=DEVICE (or COMn= to remove the link), not " +
                      std::string(assignment)};
  const std::string device(assignment.substr(equals + 1));
  if (device.empty()) {
    if (auto removed = w16::unmapRootPort(number); !removed) return w16::Error{removed.error()};
    return comName(number) + " is not mapped any more\n";
  }
  if (auto mapped = w16::mapRootPort(number, device); !mapped) return w16::Error{mapped.error()};
  std::string text = comName(number) + " -> " + w16::rootPortLink(number).string() + " -> " +
                     fs::read_symlink(w16::rootPortLink(number)).string() + "\n";
  // Missing permission does not undo the mapping; the link is already written and the text merely
  // gains a note.
  if (const auto problem = w16::deviceAccessProblem(device))
    text += "Note: this user may not open it yet" +
            (problem->group.empty() ? std::string() : " (group " + problem->group + ")") + "\n";
  return text;
}

}  // namespace kvtx
