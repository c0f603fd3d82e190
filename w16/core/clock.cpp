/*
 * Holds the process's one clock in a function-local static: clock() creates it on first use unless
 * setClock() has installed one before. Real time is counted from the construction of the
 * RealClock, so a newly installed one starts again near 0. A reference got from clock() must not
 * be kept across setClock(), which destroys the old clock.
 */
#include "w16/core/clock.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace w16 {

namespace {

std::int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::unique_ptr<Clock>& installedClock() {
  static std::unique_ptr<Clock> instance;
  return instance;
}

}  // namespace

RealClock::RealClock() : startNanoseconds_(steadyNanoseconds()) {}

Milliseconds RealClock::now() const { return (steadyNanoseconds() - startNanoseconds_) / 1000000; }

Microseconds RealClock::nowMicroseconds() const {
  return (steadyNanoseconds() - startNanoseconds_) / 1000;
}

void RealClock::advanceTo(Milliseconds deadline) {
  // Until the deadline itself, not until the whole millisecond counted from now has passed.
  const Microseconds wait = deadline * 1000 - nowMicroseconds();
  // At 5,400 µs a deadline of 6 ms leaves 600 µs to sleep.
  if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

Clock& clock() {
  auto& instance = installedClock();
  if (!instance) {
    const char* choice = std::getenv("W16_CLOCK");
    if (choice != nullptr && std::strcmp(choice, "real") == 0)
      instance = std::make_unique<RealClock>();
    else
      instance = std::make_unique<VirtualClock>();
  }
  return *instance;
}

// Installing null makes the next clock() choose by W16_CLOCK again.
void setClock(std::unique_ptr<Clock> clock) { installedClock() = std::move(clock); }

}  // namespace w16
