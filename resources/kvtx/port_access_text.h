#pragma once
// What the configurator says when the port's device may not be opened by this user, with the
// fix: the group of the device (dialout on Debian), or a udev rule when only root may open it.

#include <string>
#include <string_view>

#include "w16/core/host_serial_devices.h"

namespace kvtx::resources {

std::string portAccessMessage(std::string_view port, const w16::DeviceAccessProblem& problem);

}  // namespace kvtx::resources
