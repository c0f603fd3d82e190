/*
 * Converts between calendar fields, seconds since 1970-01-01, packed DOS stamps and text. MakeTime
 * checks the fields and is the way in for ParseDateTime and DosToTime; BreakTime is the way back,
 * used by FormatDateTime, TimeToDos and the two texts of the current time. Both rest on a pair of
 * day-count functions that undo each other. ParseDateTime and FormatDateTime share format letters
 * such as DD, MM, CC and YY, taken in either case.
 */
#include "setupsupport/date_time.h"

#include <array>
#include <cstdio>

#include "setupsupport/local_time.h"
#include "setupsupport/text.h"

namespace setupsupport {

namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Years start in March here, so the leap day comes last: January 1970 is month 10 of 1969. For
  // 1970-01-01 the era is 4 and the day of the era 135080, and 4 * 146097 + 135080 - 719468 gives
  // 0.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  // Division truncates toward zero, so a negative count is shifted by 146096 first to land in the
  // era below: -1 gives era -1, not 0.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Counted from March: day 306 gives month 10, which is January and belongs to the next calendar
  // year, hence the 1 added to the year below.
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
}

// The month must be 1 to 12, as it indexes the table. Every fourth year has a 29 February here,
// 1900 included; MakeTime settles what that day means.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && year % 4 == 0) return 29;
  return kDays[month - 1];
}

// Up to two characters of `text` at `position` read as a decimal number the way atoi does:
// leading blanks, an optional sign, then digits; anything else ends the number.
int twoDigitsAt(std::string_view text, std::size_t position) {
  // A text shorter than the format yields 0, which MakeTime refuses for a day or month.
  if (position >= text.size()) return 0;
  const std::string_view field = text.substr(position, 2);
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    value = value * 10 + (field[i] - '0');
  return negative ? -value : value;
}

std::string twoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

std::string_view ordinalSuffix(int day) {
  switch (day) {
    case 1:
    case 21:
    case 31:
      return "st";
    case 2:
    case 22:
      return "nd";
    case 3:
    case 23:
      return "rd";
    // 11, 12 and 13 land here as well.
    default:
      return "th";
  }
}

}  // namespace

std::string_view DayName(int weekday) {
  return weekday >= 0 && weekday < 7 ? kDayNames[static_cast<std::size_t>(weekday)] : "";
}

std::string_view MonthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)] : "";
}

int MakeTime(int year, int month, int day, int hour, int minute, int second, TimeValue& out) {
  // A short year counts from 1900: 95 becomes 1995 and 101 becomes 2001.
  if (year < 1900) year += 1900;
  if (year < 1 || year > 9999) return kBadYear;
  // The month is checked before the day, since daysInMonth uses it as an index.
  if (month < 1 || month > 12) return kBadMonth;
  if (day < 1 || day > daysInMonth(year, month)) return kBadDay;
  if (hour < 0 || hour > 23) return kBadHour;
  if (minute < 0 || minute > 59) return kBadMinute;
  if (second < 0 || second > 59) return kBadSecond;
  // 29 February of a century year that the Gregorian calendar skips counts as 1 March.
  out = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
            kSecondsPerDay +
        hour * 3600 + minute * 60 + second;
  return kDateOk;
}

CalendarTime BreakTime(TimeValue time) {
  std::int64_t days = time / kSecondsPerDay;
  std::int64_t rest = time % kSecondsPerDay;
  // Time -1 divides into 0 days and -1 seconds; this turns it into day -1 and 86399 seconds,
  // 23:59:59 on 31 December 1969.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  CalendarTime broken;
  civilFromDays(days, broken.year, broken.month, broken.day);
  broken.hour = static_cast<int>(rest / 3600);
  broken.minute = static_cast<int>(rest / 60 % 60);
  broken.second = static_cast<int>(rest % 60);
  const std::int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
  broken.weekday = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
  return broken;
}

int ParseDateTime(std::string_view text, std::string_view formatText, TimeValue& out) {
  const std::string format = UpperCase(formatText);
  int day = 1, month = 1, century = 19, hour = 0, minute = 0, second = 0;
  int yearInCentury = 0;
  bool haveYear = false;

  auto field = [&](std::string_view token, int& target) {
    // A field's place in the format is its place in the text: with DD.MM.CCYY and 24.12.1998, MM
    // is found at 3 and reads 12. An absent token leaves the default.
    const std::size_t position = format.find(token);
    if (position == std::string::npos) return false;
    target = twoDigitsAt(text, position);
    return true;
  };

  field("DD", day);
  if (const std::size_t position = format.find("MMM"); position != std::string::npos) {
    if (position + 3 <= text.size()) {
      const std::string name = UpperCase(text.substr(position, 3));
      // A name that matches no month leaves the month at 1.
      for (int i = 1; i <= 12; ++i)
        if (UpperCase(MonthName(i).substr(0, 3)) == name) month = i;
    }
  } else {
    field("MM", month);
  }
  field("CC", century);
  haveYear = field("YY", yearInCentury);
  field("HH", hour);
  field("XX", minute);
  field("SS", second);

  // Without YY the year comes from today's date and replaces a century read from CC as well.
  if (!haveYear) {
    const CalendarTime today = BreakTime(CurrentTime());
    int year = today.year;
    if (day < today.day && today.month >= month) ++year;
    century = year / 100;
    yearInCentury = year % 100;
  }
  return MakeTime(century * 100 + yearInCentury, month, day, hour, minute, second, out);
}

std::string FormatDateTime(std::string_view formatText, TimeValue time) {
  const CalendarTime t = BreakTime(time);
  std::string text = UpperCase(formatText);
  // Longer tokens go before shorter ones, or DDDD would be taken as two DD. D is done before the
  // month names go in, so the D of December stays.
  ReplaceAll(text, "DDDD", DayName(t.weekday));
  ReplaceAll(text, "DDD", DayName(t.weekday).substr(0, 3));
  ReplaceAll(text, "DD", twoDigits(t.day));
  ReplaceAll(text, "D", std::to_string(t.day));
  ReplaceAll(text, "MMMM", MonthName(t.month));
  ReplaceAll(text, "MMM", MonthName(t.month).substr(0, 3));
  ReplaceAll(text, "MM", twoDigits(t.month));
  ReplaceAll(text, "CC", twoDigits(t.year / 100));
  ReplaceAll(text, "YY", twoDigits(t.year % 100));
  ReplaceAll(text, "TT", ordinalSuffix(t.day));
  ReplaceAll(text, "HH", twoDigits(t.hour));
  ReplaceAll(text, "XX", twoDigits(t.minute));
  ReplaceAll(text, "SS", twoDigits(t.second));
  ReplaceAll(text, "P", t.hour > 11 ? "p" : "a");
  return text;
}

int DosToTime(DosDateTime dos, TimeValue& out) {
  // Date 10273 unpacks to year 20, month 1, day 1, which is 1 January 2000. A date of 0 has month
  // 0 and gives kBadMonth.
  return MakeTime(1980 + (dos.date >> 9), (dos.date >> 5) & 0x0F, dos.date & 0x1F, dos.time >> 11,
                  (dos.time >> 5) & 0x3F, (dos.time & 0x1F) * 2, out);
}

DosDateTime TimeToDos(TimeValue time) {
  CalendarTime t = BreakTime(time);
  // The seven year bits hold 1980 to 2107, so times outside are moved to the nearest end. Seconds
  // are stored halved: 59 becomes 29 and reads back as 58.
  if (t.year < 1980) t = CalendarTime{1980, 1, 1, 0, 0, 0};
  if (t.year > 2107) t = CalendarTime{2107, 12, 31, 23, 59, 58};
  DosDateTime dos;
  dos.date = static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
  dos.time = static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
  return dos;
}

std::string TimeText(bool colons) {
  const CalendarTime t = BreakTime(CurrentTime());
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, colons ? "%02d:%02d:%02d" : "%02d%02d%02d", t.hour, t.minute,
                t.second);
  return buffer;
}

// The day comes first: 7 March 1996 gives 07/03/1996.
std::string DateText() {
  const CalendarTime t = BreakTime(CurrentTime());
  char year[16];
  std::snprintf(year, sizeof year, "%04d", t.year);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%s", t.day, t.month, year);
  return buffer;
}

}  // namespace setupsupport
