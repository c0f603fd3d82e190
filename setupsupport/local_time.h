#pragma once
// The local date and time the setup programs see: w16's (w16/core/local_time.h, fixed for
// reproducible runs by W16_LOCALTIME), in the support library's seconds.

#include "setupsupport/date_time.h"
#include "w16/core/local_time.h"

namespace setupsupport {

inline TimeValue CurrentTime() {
  const std::int64_t ms = w16::localMilliseconds();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace setupsupport
