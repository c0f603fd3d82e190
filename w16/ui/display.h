#pragma once
// Whether a program's windows can reach a user. Without DISPLAY or WAYLAND_DISPLAY, and unless a
// headless run (W16_UI=headless) or a Qt platform of the user's own (QT_QPA_PLATFORM) is asked
// for, the windows could only be drawn off screen where nobody sees them, and the program would
// wait for a user who cannot reach it. Programs check this first and say how to run instead.

#include <cstdlib>
#include <functional>

namespace w16 {

// The value of an environment variable, or null.
using EnvironmentLookup = std::function<const char*(const char*)>;

bool displayMissing(const EnvironmentLookup& environment = std::getenv);

}  // namespace w16
