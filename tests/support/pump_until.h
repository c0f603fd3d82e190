#pragma once
// For tests with other processes of the root: this process's messages are dispatched until a
// condition holds, or ten seconds of real time pass.

#include <functional>

#include "w16/core/clock.h"
#include "w16/core/window_registry.h"

namespace w16::testing {

inline bool pumpUntil(const std::function<bool()>& done) {
  const RealClock elapsed;
  while (!done()) {
    if (elapsed.now() > 10000) return false;
    windows::dispatchIncoming();
    windows::waitForActivity(50);
  }
  return true;
}

}  // namespace w16::testing
