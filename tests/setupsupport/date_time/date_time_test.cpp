/*
 * Checks the date and time functions against tables: building and splitting time values, parsing
 * and formatting by a pattern, and packing into DOS stamps. The helper `at` makes the values most
 * of the other tests start from, so a fault in MakeTime shows up in those too. Tests that depend
 * on today's date use FixedNow, which pins the local time through an environment variable and a
 * virtual clock.
 */
#include "setupsupport/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "setupsupport/local_time.h"
#include "tests/support/case_name.h"
#include "w16/core/clock.h"

namespace {

using namespace setupsupport;

// Uses EXPECT because a fatal assertion can't stand in a function that returns a value; after a
// failure the caller goes on with what `value` holds.
TimeValue at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  TimeValue value = -1;
  EXPECT_EQ(MakeTime(year, month, day, hour, minute, second, value), kDateOk);
  return value;
}

// A fixed "now" on the virtual clock: 1998-03-21 14:05:00, a Saturday.
class FixedNow : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("W16_LOCALTIME", "1998-03-21 14:05:00", 1);
    w16::setClock(std::make_unique<w16::VirtualClock>());
    // Comes after the variable and the clock are in place, so that the local time is taken from
    // them.
    w16::resetLocalTime();
  }
  void TearDown() override {
    ::unsetenv("W16_LOCALTIME");
    // Resets once more after the variable is gone, so that later tests do not inherit the fixed
    // date.
    w16::resetLocalTime();
  }
};

// "1998_03_21_14_05_00": a case named by its date and time.
std::string dateTimeName(int year, int month, int day, int hour, int minute, int second) {
  char text[64];
  // Out-of-range fields are printed as they are, so the invalid cases get names of their own too.
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return w16::testing::caseName(text);
}

struct MakeTimeCase {
  int year, month, day, hour, minute, second;
  int expected;
};

class MakeTimeTest : public ::testing::TestWithParam<MakeTimeCase> {};

TEST_P(MakeTimeTest, ChecksFieldsInOrder) {
  const auto& c = GetParam();
  // An arbitrary start value that lets the check below notice a write made before the error was
  // found.
  TimeValue value = 12345;
  EXPECT_EQ(MakeTime(c.year, c.month, c.day, c.hour, c.minute, c.second, value), c.expected)
      << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
      << c.second;
  if (c.expected != kDateOk) {
    EXPECT_EQ(value, 12345) << "an error leaves the value alone";
  }
}

// Years below 1900 have 1900 added before the range check: 98 becomes 1998, and 9999 is the last
// year accepted. The case with month 13, day 40, hour 24, minute 60 and second 60 is wrong in five
// fields and must report the month, the first of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeTimeTest,
    ::testing::Values(MakeTimeCase{1998, 3, 21, 14, 5, 0, kDateOk},
                      MakeTimeCase{98, 3, 21, 0, 0, 0, kDateOk},  // 1998
                      MakeTimeCase{9999, 12, 31, 23, 59, 59, kDateOk},
                      MakeTimeCase{10000, 1, 1, 0, 0, 0, kBadYear},
                      MakeTimeCase{-1901, 1, 1, 0, 0, 0, kBadYear},       // -1 after adding 1900
                      MakeTimeCase{1998, 13, 40, 24, 60, 60, kBadMonth},  // month before day
                      MakeTimeCase{1998, 0, 1, 0, 0, 0, kBadMonth},
                      MakeTimeCase{1998, 2, 29, 0, 0, 0, kBadDay},
                      MakeTimeCase{1996, 2, 29, 0, 0, 0, kDateOk},
                      MakeTimeCase{1900, 2, 29, 0, 0, 0, kDateOk},  // year mod 4 rule only
                      MakeTimeCase{1998, 4, 31, 0, 0, 0, kBadDay},
                      MakeTimeCase{1998, 4, 0, 0, 0, 0, kBadDay},
                      MakeTimeCase{1998, 4, 30, 24, 0, 0, kBadHour},
                      MakeTimeCase{1998, 4, 30, 12, 60, 0, kBadMinute},
                      MakeTimeCase{1998, 4, 30, 12, 0, -1, kBadSecond}),
    [](const auto& info) {
      const MakeTimeCase& c = info.param;
      return dateTimeName(c.year, c.month, c.day, c.hour, c.minute, c.second);
    });

// Weekdays count from Sunday as 0, so Saturday is 6. 31 December 1969 was a Wednesday, 3, and
// checks that the weekday stays right for times before the epoch. MakeTime takes 29 February 1900
// because 1900 divides by 4, but the calendar has no such day, so it comes back in March.
TEST(BreakTime, RoundTripsAndKnowsTheWeekday) {
  const CalendarTime t = BreakTime(at(1998, 3, 21, 14, 5, 7));
  EXPECT_EQ(t.year, 1998);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 21);
  EXPECT_EQ(t.hour, 14);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.weekday, 6);                                        // Saturday
  EXPECT_EQ(BreakTime(at(1, 1, 1)).year, 1901);                   // year 1 is below 1900: 1901
  EXPECT_EQ(BreakTime(at(1969, 12, 31, 23, 59, 59)).weekday, 3);  // before the epoch
  EXPECT_EQ(BreakTime(at(1900, 2, 29)).month, 3);  // the skipped day counts as 1 March
}

// Rows that expect an error leave out the six result fields; those become 0 and are not looked at.
struct ParseCase {
  const char* text;
  const char* format;
  int expected;
  int year, month, day, hour, minute, second;
};

// Takes the parameter interface rather than TestWithParam, since FixedNow already derives from
// Test and a second Test base would be ambiguous.
class ParseDateTimeTest : public FixedNow, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseDateTimeTest, ReadsFieldsAtTheFormatsPositions) {
  const auto& c = GetParam();
  TimeValue value = 0;
  ASSERT_EQ(ParseDateTime(c.text, c.format, value), c.expected) << c.text << " / " << c.format;
  // With an error there is no date to take apart.
  if (c.expected != kDateOk) return;
  const CalendarTime t = BreakTime(value);
  EXPECT_EQ(t.year, c.year) << c.text;
  EXPECT_EQ(t.month, c.month) << c.text;
  EXPECT_EQ(t.day, c.day) << c.text;
  EXPECT_EQ(t.hour, c.hour) << c.text;
  EXPECT_EQ(t.minute, c.minute) << c.text;
  EXPECT_EQ(t.second, c.second) << c.text;
}

// XX stands for minutes, which leaves MM to the month. "7/" has no month, so January is assumed;
// day 7 is before 21 and month 3 is not before 1, which moves it to 1999. "20/04" also has an
// earlier day, but month 3 is before 4, so it stays in 1998. The empty text has day and month 0,
// and the month is reported because it is checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDateTimeTest,
    ::testing::Values(
        ParseCase{"31/02/1998", "DD/MM/CCYY", kBadDay},
        ParseCase{"29/02/1996", "DD/MM/CCYY", kDateOk, 1996, 2, 29, 0, 0, 0},
        ParseCase{"12:60", "HH:XX", kBadMinute},
        ParseCase{"24/12/2026 17:45:09", "dd/mm/ccyy hh:xx:ss", kDateOk, 2026, 12, 24, 17, 45, 9},
        ParseCase{"12/24/97", "MM/DD/YY", kDateOk, 1997, 12, 24, 0, 0, 0},  // century 19
        ParseCase{"21-mar-1998", "DD-MMM-CCYY", kDateOk, 1998, 3, 21, 0, 0, 0},
        ParseCase{"21-XYZ-1998", "DD-MMM-CCYY", kDateOk, 1998, 1, 21, 0, 0, 0},  // no name
        ParseCase{"7/", "DD", kDateOk, 1999, 1, 7, 0, 0, 0},  // atoi stops at '/'
        ParseCase{"", "DD/MM/CCYY", kBadMonth},               // fields beyond the text read 0
        // Without a year: this year, or the next when the day is before today's (21) and
        // this month (3) is not before the month read.
        ParseCase{"25/03", "DD/MM", kDateOk, 1998, 3, 25, 0, 0, 0},
        ParseCase{"20/03", "DD/MM", kDateOk, 1999, 3, 20, 0, 0, 0},
        ParseCase{"20/02", "DD/MM", kDateOk, 1999, 2, 20, 0, 0, 0},
        ParseCase{"20/04", "DD/MM", kDateOk, 1998, 4, 20, 0, 0, 0},
        ParseCase{"20/04/19", "DD/MM/CC", kDateOk, 1998, 4, 20, 0, 0, 0}),  // CC alone: ignored
    [](const auto& info) {
      return w16::testing::caseName(std::string(info.param.text) + " " + info.param.format);
    });

struct FormatCase {
  const char* format;
  const char* expected;
};

class FormatDateTimeTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDateTimeTest, ReplacesTokensInOrder) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatDateTime(c.format, at(1998, 3, 21, 14, 5, 9)), c.expected) << c.format;
}

// The number of letters picks the form: DDDD is the full weekday, DDD its short name, DD the day
// with two digits and D the bare day. TT adds the ordinal ending to the day, and P gives a or p
// while HH stays on the 24-hour clock, as in "14:05:09 p".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDateTimeTest,
    ::testing::Values(FormatCase{"DDDD DD MMM CCYY", "Saturday 21 Mar 1998"},
                      FormatCase{"ddd, d mmmm yy", "Sat, 21 March 98"}, FormatCase{"DDTT", "21st"},
                      FormatCase{"HH:XX:SS P", "14:05:09 p"},
                      FormatCase{"DD/MM/CCYY", "21/03/1998"},
                      FormatCase{"tap", "TAp"},  // upper-cased first; a lone T is no token
                      FormatCase{"", ""}),
    [](const auto& info) { return w16::testing::caseName(info.param.format); });

// 13 takes "th" although it ends in 3, while 23 takes "rd". The change from a to p falls exactly
// at 12:00.
TEST(FormatDateTime, OrdinalsAndMorning) {
  EXPECT_EQ(FormatDateTime("DTT", at(1998, 3, 22)), "22nd");
  EXPECT_EQ(FormatDateTime("DTT", at(1998, 3, 13)), "13th");
  EXPECT_EQ(FormatDateTime("DTT", at(1998, 3, 23)), "23rd");
  EXPECT_EQ(FormatDateTime("DTT", at(1998, 3, 31)), "31st");
  EXPECT_EQ(FormatDateTime("HH P", at(1998, 3, 22, 11, 59)), "11 a");
  EXPECT_EQ(FormatDateTime("HH P", at(1998, 3, 22, 12, 0)), "12 p");
}

struct DosCase {
  int year, month, day, hour, minute, second;
  std::uint16_t date, time;
  // Set for dates outside 1980 to 2107, which the stamp can't hold.
  bool clamped = false;
};

class DosTimeTest : public ::testing::TestWithParam<DosCase> {};

TEST_P(DosTimeTest, RoundTrips) {
  const auto& c = GetParam();
  const DosDateTime dos = TimeToDos(at(c.year, c.month, c.day, c.hour, c.minute, c.second));
  EXPECT_EQ(dos.date, c.date);
  EXPECT_EQ(dos.time, c.time);
  TimeValue back = 0;
  // Clamped stamps must still decode to a valid date; just the comparison with the original time
  // is left out for them.
  ASSERT_EQ(DosToTime(dos, back), kDateOk);
  if (c.clamped) return;
  // A stamp counts seconds in steps of two, so 9 / 2 * 2 = 8 is what comes back.
  EXPECT_EQ(back, at(c.year, c.month, c.day, c.hour, c.minute, c.second / 2 * 2));
}

// 21 March 1998 packs to 18 << 9 | 3 << 5 | 21 = 0x2475, and 14:05:09 to 14 << 11 | 5 << 5 | 4 =
// 0x70A4. The upper end, 0xFF9F with 0xBF7D, is year offset 127, 31 December, 23:59:58.
INSTANTIATE_TEST_SUITE_P(
    Cases, DosTimeTest,
    ::testing::Values(DosCase{1980, 1, 1, 0, 0, 0, 0x0021, 0x0000},
                      DosCase{1998, 3, 21, 14, 5, 9, 0x2475, 0x70A4},  // odd second: down
                      DosCase{2107, 12, 31, 23, 59, 58, 0xFF9F, 0xBF7D},
                      DosCase{1979, 12, 31, 23, 59, 59, 0x0021, 0x0000, true},  // clamped up
                      DosCase{2108, 1, 1, 0, 0, 0, 0xFF9F, 0xBF7D, true}),      // clamped down
    [](const auto& info) {
      const DosCase& c = info.param;
      return dateTimeName(c.year, c.month, c.day, c.hour, c.minute, c.second);
    });

// 0x0021 is 1 January 1980, a valid date, so the last two checks fail on the time alone: 0xC000 is
// 24 << 11, and 0x001E is 30 steps of two seconds.
TEST(DosToTime, InvalidFieldsGiveTheMakeTimeError) {
  TimeValue value = 0;
  EXPECT_EQ(DosToTime({0, 0}, value), kBadMonth);
  EXPECT_EQ(DosToTime({0x0021, 0xC000}, value), kBadHour);    // hour 24
  EXPECT_EQ(DosToTime({0x0021, 0x001E}, value), kBadSecond);  // second 60
}

TEST_F(FixedNow, CurrentTextsFollowTheVirtualClock) {
  EXPECT_EQ(DateText(), "21/03/1998");
  EXPECT_EQ(TimeText(true), "14:05:00");
  // 61500 milliseconds after 14:05:00 is 14:06:01.5; the half second is dropped from the text. The
  // false argument leaves out the colons.
  w16::clock().advanceTo(w16::clock().now() + 61500);
  EXPECT_EQ(TimeText(false), "140601");
}

}  // namespace
