#pragma once
// The serial devices of the host, as a user picks one for a COM port of the machine root: every
// tty the kernel has a device for (USB adapters, on-board UARTs that are really there, ...), with
// the stable names udev gives them (/dev/serial/by-id/..., /dev/serial/by-path/...), which stay
// the same when the adapter is plugged into another socket or the ttyUSB numbers move. And why
// this user may not open a device: the permission the group of the device (dialout on Debian)
// would give.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace w16 {

struct HostSerialDevice {
  std::filesystem::path device;  // /dev/ttyUSB0
  std::string driver;            // ftdi_sio, cp210x, serial8250, ... (empty when unknown)
  // The links of /dev/serial/by-id, then of /dev/serial/by-path, that lead to the device.
  std::vector<std::filesystem::path> stableNames;
};

// Where the host keeps what the scan reads; a test points them at a tree of its own.
struct SerialDevicePlaces {
  std::filesystem::path sysClassTty = "/sys/class/tty";
  std::filesystem::path dev = "/dev";
};

// The host's serial devices in the order of their names. A tty counts when the kernel has a
// device behind it; an on-board UART port whose type is unknown (no chip answered at its
// address, as for most of ttyS0 ... ttyS31) does not.
std::vector<HostSerialDevice> hostSerialDevices(const SerialDevicePlaces& places = {});

// A device this user may not open for reading and writing.
struct DeviceAccessProblem {
  std::filesystem::path device;  // the node itself, links followed
  std::string group;             // the group that owns it ("dialout"); empty when it has none
  std::string user;              // this user's name
  // Whether the user is in that group by the account database but not in this session (added
  // to it since the last login).
  bool inGroupAfterLogin = false;
};

// Nothing when `device` (links followed) can be opened for reading and writing, or does not
// exist; otherwise who owns it.
std::optional<DeviceAccessProblem> deviceAccessProblem(const std::filesystem::path& device);

}  // namespace w16
