#pragma once
// The local date and time the setup programs see. It starts at the host's local time when
// first asked (or at W16_LOCALTIME, "YYYY-MM-DD HH:MM:SS", for reproducible runs) and then moves
// with the process clock, so on the virtual clock dates and the DOS clock's seconds advance
// exactly as far as the program has waited.

#include <cstdint>

#include "setupsupport/date_time.h"

namespace setupsupport {

// Milliseconds of local wall-clock time since 1970-01-01 00:00:00.
std::int64_t LocalMilliseconds();

inline TimeValue CurrentTime() {
  const std::int64_t ms = LocalMilliseconds();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// Forgets the start point so that the next call reads the host or W16_LOCALTIME again (tests).
void ResetLocalTime();

}  // namespace setupsupport
