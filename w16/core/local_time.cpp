/*
 * Computes local time as a start reading plus the time the process clock has moved since. The
 * first request fixes the start, from the environment when its text is a valid date and otherwise
 * from the host's own conversion to local time; later requests read only the process clock until a
 * reset. Civil fields become a plain count of milliseconds that carries no time zone.
 */
#include "w16/core/local_time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "w16/core/clock.h"

namespace w16 {

namespace {

struct StartPoint {
  std::int64_t localMilliseconds = 0;
  Milliseconds clockAtStart = 0;
};

std::optional<StartPoint>& startPoint() {
  static std::optional<StartPoint> instance;
  return instance;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int year, unsigned month, unsigned day) {
  // The year is counted from March, which puts the leap day at its end: January 1970 belongs to
  // 1969.
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // Gives 0 for March 1 and 306 for January 1: (153 * 10 + 2) / 5.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool validDate(int year, int month, int day) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked here before it indexes kDays.
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::int64_t millisecondsOf(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days =
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000LL;
}

std::optional<std::int64_t> fixedStart() {
  const char* text = std::getenv("W16_LOCALTIME");
  if (text == nullptr) return std::nullopt;
  int year, month, day, hour, minute, second;
  char extra = 0;
  // The trailing %c catches anything after the seconds: with a leftover character seven items are
  // read, not six, and the text is refused.
  if (std::sscanf(text, "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second,
                  &extra) != 6 ||
      !validDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return std::nullopt;
  return millisecondsOf(year, month, day, hour, minute, second);
}

std::int64_t hostLocalMilliseconds() {
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  const auto seconds = static_cast<std::time_t>(sinceEpoch / 1000);
  std::tm broken{};
  // Without a conversion the UTC count serves as local time.
  if (localtime_r(&seconds, &broken) == nullptr) return sinceEpoch;
  // A leap second shows as the 59th.
  return millisecondsOf(broken.tm_year + 1900, broken.tm_mon + 1, broken.tm_mday, broken.tm_hour,
                        broken.tm_min, broken.tm_sec > 59 ? 59 : broken.tm_sec) +
         sinceEpoch % 1000;
}

}  // namespace

std::int64_t localMilliseconds() {
  auto& start = startPoint();
  if (!start) {
    const auto fixed = fixedStart();
    start = StartPoint{fixed ? *fixed : hostLocalMilliseconds(), clock().now()};
  }
  return start->localMilliseconds + (clock().now() - start->clockAtStart);
}

void resetLocalTime() { startPoint().reset(); }

}  // namespace w16
