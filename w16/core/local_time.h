#pragma once
// The local date and time the programs see. It starts at the host's local time when first
// asked (or at W16_LOCALTIME, "YYYY-MM-DD HH:MM:SS", so that runs and tests can fix it) and then
// moves with the process clock: on the virtual clock dates and seconds advance exactly as far
// as the program has waited. The setup programs' dates and the configurator's printout read it.

#include <cstdint>

namespace w16 {

// Milliseconds of local wall-clock time since 1970-01-01 00:00:00.
std::int64_t localMilliseconds();

// Forgets the start point, so that the next call reads the host or W16_LOCALTIME again.
void resetLocalTime();

}  // namespace w16
