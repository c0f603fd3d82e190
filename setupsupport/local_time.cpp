/*
 * Computes a local time in milliseconds that advances with the w16 clock. The first call pairs a
 * starting local time, from W16_LOCALTIME or else the host, with the clock reading of that moment;
 * later calls add the clock time elapsed since. A reset drops the pair, so the next call takes a
 * new start.
 */
#include "setupsupport/local_time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "w16/core/clock.h"

namespace setupsupport {

namespace {

struct StartPoint {
  std::int64_t localMilliseconds = 0;
  w16::Milliseconds clockAtStart = 0;
};

std::optional<StartPoint>& startPoint() {
  static std::optional<StartPoint> instance;
  return instance;
}

std::optional<std::int64_t> fixedStart() {
  const char* text = std::getenv("W16_LOCALTIME");
  if (text == nullptr) return std::nullopt;
  int year, month, day, hour, minute, second;
  // All six numbers must be read, as in "1995-3-7 12:00:00"; otherwise the host time is used.
  if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6)
    return std::nullopt;
  TimeValue value = 0;
  if (MakeTime(year, month, day, hour, minute, second, value) != kDateOk) return std::nullopt;
  return value * 1000;
}

std::int64_t hostLocalMilliseconds() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000);
  std::tm broken{};
  localtime_r(&seconds, &broken);
  TimeValue local = 0;
  // tm counts years from 1900 and months from 0. A leap second, 60, is lowered to 59.
  if (MakeTime(broken.tm_year + 1900, broken.tm_mon + 1, broken.tm_mday, broken.tm_hour,
               broken.tm_min, broken.tm_sec > 59 ? 59 : broken.tm_sec, local) != kDateOk)
    return sinceEpoch;
  // MakeTime works in whole seconds, so the millisecond part is added back.
  return local * 1000 + sinceEpoch % 1000;
}

}  // namespace

std::int64_t LocalMilliseconds() {
  auto& start = startPoint();
  if (!start) {
    const auto fixed = fixedStart();
    start = StartPoint{fixed ? *fixed : hostLocalMilliseconds(), w16::clock().now()};
  }
  return start->localMilliseconds + (w16::clock().now() - start->clockAtStart);
}

void ResetLocalTime() { startPoint().reset(); }

}  // namespace setupsupport
