#pragma once
// Time for the whole process. Timers, serial-line delays and transcript stamps all read one
// clock: a virtual one (time moves only when the message loop jumps to the next due event, so a
// ten-minute exchange runs in milliseconds and every interval is exact) or the real one.

#include <cstdint>
#include <memory>

namespace w16 {

using Milliseconds = std::int64_t;
using Microseconds = std::int64_t;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock started (whole ones: the count of those that have passed).
  virtual Milliseconds now() const = 0;
  // The same time in microseconds, for timers that must never fire early.
  virtual Microseconds nowMicroseconds() const = 0;
  // Lets time pass until `deadline`: the virtual clock jumps there, the real one sleeps.
  // A deadline in the past returns at once.
  virtual void advanceTo(Milliseconds deadline) = 0;
  virtual bool isVirtual() const = 0;
};

class VirtualClock final : public Clock {
 public:
  Milliseconds now() const override { return now_; }
  Microseconds nowMicroseconds() const override { return now_ * 1000; }
  void advanceTo(Milliseconds deadline) override {
    if (deadline > now_) now_ = deadline;
  }
  bool isVirtual() const override { return true; }

 private:
  Milliseconds now_ = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  Milliseconds now() const override;
  Microseconds nowMicroseconds() const override;
  void advanceTo(Milliseconds deadline) override;
  bool isVirtual() const override { return false; }

 private:
  std::int64_t startNanoseconds_;
};

// The process's clock. Until one is installed it is chosen by W16_CLOCK: "real" gives the real
// clock, anything else (or nothing) the virtual one. A program with an on-screen view installs
// a real clock at start-up.
Clock& clock();
void setClock(std::unique_ptr<Clock> clock);

}  // namespace w16
