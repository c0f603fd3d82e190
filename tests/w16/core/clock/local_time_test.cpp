// The local time: W16_LOCALTIME fixes its start, the process clock moves it.
#include "w16/core/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "w16/core/clock.h"

namespace w16 {
namespace {

class LocalTime : public ::testing::Test {
 protected:
  void SetUp() override { setClock(std::make_unique<VirtualClock>()); }
  void TearDown() override {
    ::unsetenv("W16_LOCALTIME");
    // The reset follows the unsetenv, so that a start fixed by one test does not carry over into
    // the next.
    resetLocalTime();
  }
  static std::int64_t startingAt(const char* text) {
    ::setenv("W16_LOCALTIME", text, 1);
    resetLocalTime();
    return localMilliseconds();
  }
};

TEST_F(LocalTime, AFixedStartMovesWithTheVirtualClock) {
  // 1998-03-21 14:05:09: 10306 days after 1970-01-01.
  constexpr std::int64_t kStart = ((10306LL * 24 + 14) * 60 + 5) * 60000 + 9000;
  EXPECT_EQ(startingAt("1998-03-21 14:05:09"), kStart);
  clock().advanceTo(61500);
  EXPECT_EQ(localMilliseconds(), kStart + 61500);
  // The clock already stands at 61500 here, yet the result is the bare date: a reset counts from
  // the clock's current reading.
  EXPECT_EQ(startingAt("2000-02-29 00:00:00"), (11016LL * 24) * 3600000) << "a leap day";
}

TEST_F(LocalTime, AStartThatIsNoDateTakesTheHostsTime) {
  // The reference is itself a start that cannot be read as a date; the five seconds allowed below
  // cover the host time that passes between the calls.
  const std::int64_t host = startingAt("garbage");
  for (const char* bad : {"1998-02-30 10:00:00", "1998-13-01 10:00:00", "1998-03-21 24:00:00",
                          "1998-03-21 14:05:09 extra", "1969-12-31 23:59:59"}) {
    const std::int64_t value = startingAt(bad);
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(host), 5000.0) << bad;
  }
}

}  // namespace
}  // namespace w16
