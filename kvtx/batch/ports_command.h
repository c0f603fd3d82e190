#pragma once
// kvtx --ports and kvtx --map: the host's serial devices with their stable names, the COM ports
// of the machine root and where they lead; writing and removing a port's link.

#include <string>
#include <string_view>
#include <vector>

#include "w16/core/host_serial_devices.h"
#include "w16/core/result.h"
#include "w16/core/root_ports.h"

namespace kvtx {

// The text of --ports for these devices and ports of the root at `root`.
std::string portsReport(const std::vector<w16::HostSerialDevice>& devices,
                        const std::vector<w16::RootPort>& ports, const std::string& root);

// One --map argument: "COM1=/dev/serial/by-id/..." links the port, "COM1=" removes its link.
// The text says what was done.
w16::Result<std::string> mapPort(std::string_view assignment);

}  // namespace kvtx
