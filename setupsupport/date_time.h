#pragma once
// The setup programs' date and time package: calendar times, the pattern language of
// GETDATETIME( and the file-date commands, and the packed DOS date and time.
//
// A time value counts seconds of local wall-clock time from 1970-01-01 00:00:00, without time
// zone or daylight saving, so that breaking it down and building it again is exact. It is 64
// bits wide because MakeTime accepts the years 1 ... 9999.

#include <cstdint>
#include <string>
#include <string_view>

namespace setupsupport {

using TimeValue = std::int64_t;

struct CalendarTime {
  int year = 1970;
  int month = 1;  // 1 ... 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 Sunday ... 6 Saturday
};

// Error codes of MakeTime and ParseDateTime.
enum DateError : int {
  kDateOk = 0,
  kBadDay = 3,
  kBadMonth = 4,
  kBadYear = 5,
  kBadHour = 7,
  kBadMinute = 8,
  kBadSecond = 9,
};

// Checks the fields in the order year, month, day, hour, minute, second and returns the first
// error; a year below 1900 gets 1900 added first. February has 29 days whenever year mod 4 = 0.
// On success `out` receives the time value; on error it is left unchanged.
int MakeTime(int year, int month, int day, int hour, int minute, int second, TimeValue& out);

CalendarTime BreakTime(TimeValue time);

// Reads `text` by the positions of the tokens DD, MMM or MM, CC, YY, HH, XX, SS in `format`
// (upper-cased first). Returns the MakeTime error code; `out` receives the value on success.
int ParseDateTime(std::string_view text, std::string_view format, TimeValue& out);

// Replaces the tokens of the upper-cased `format` by the fields of `time`, in the order
// DDDD DDD DD D MMMM MMM MM CC YY TT HH XX SS P.
std::string FormatDateTime(std::string_view format, TimeValue time);

// The packed DOS date (bits 15-9 year - 1980, 8-5 month, 4-0 day) and time (15-11 hour,
// 10-5 minute, 4-0 second / 2).
struct DosDateTime {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
};
// Returns the MakeTime error code of the unpacked fields (a zero date gives month 0: 4).
int DosToTime(DosDateTime dos, TimeValue& out);
// Times before 1980 give 1980-01-01 00:00:00, times after 2107 give 2107-12-31 23:59:58.
DosDateTime TimeToDos(TimeValue time);

// The current local time (see local_time.h) as "%02d:%02d:%02d" or "%02d%02d%02d".
std::string TimeText(bool colons);
// The current local date as day, month and four-digit year: "24/12/2026".
std::string DateText();

// Names used by the pattern language.
std::string_view DayName(int weekday);  // "Sunday" ... "Saturday"
std::string_view MonthName(int month);  // "January" ... "December"

}  // namespace setupsupport
