/*
 * Checks that times map to the Monday that starts their UTC week, that timestamps keep their
 * microseconds, and that only a well-formed Monday date is accepted as a week's name.
 */
#include "platform/server/Clock.hpp"

#include <gtest/gtest.h>

namespace {

using platform::server::WeekOf;

std::chrono::system_clock::time_point At(long long seconds) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

TEST(ClockTest, AWeekRunsFromMondayMidnightUtc) {
  const struct {
    long long seconds;
    const char* week;
  } cases[] = {
      {1704671999, "2024-01-01"},  // Sunday 2024-01-07 23:59:59
      {1704672000, "2024-01-08"},  // Monday 2024-01-08 00:00:00
      {1704758400, "2024-01-08"},  // Tuesday
      {1735603200, "2024-12-30"},  // Tuesday 2024-12-31: the week began in the old year
      {0, "1969-12-29"},           // the epoch was a Thursday
  };
  for (const auto& c : cases) EXPECT_EQ(WeekOf(At(c.seconds)), c.week) << c.seconds;
  // The fraction is padded to six digits, so 42 microseconds read .000042.
  EXPECT_EQ(platform::server::TimestampOf(At(1704672000) + std::chrono::microseconds(42)),
            "2024-01-08 00:00:00.000042+00");
}

TEST(ClockTest, OnlyARealMondayNamesAWeek) {
  EXPECT_TRUE(platform::server::IsMonday("2024-01-08"));
  // In turn: a Tuesday, missing zero padding, a day that does not exist, a trailing character,
  // nothing at all, and a word.
  for (const char* date : {"2024-01-09", "2024-1-8", "2024-02-30", "2024-01-08x", "", "monday"}) {
    EXPECT_FALSE(platform::server::IsMonday(date)) << date;
  }
}

}  // namespace
