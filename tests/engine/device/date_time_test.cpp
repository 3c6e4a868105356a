/*
 * Checks calendar arithmetic on DateTime values with tables of known dates and one long sweep.
 * Adding seconds, taking the difference and converting to and from a second count have to agree
 * with each other, so most cases are checked in both directions. No clock is read, which makes the
 * results repeatable.
 */
#include "engine/device/date_time.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(DateTimeTest, ValidityTable) {
  struct Case {
    DateTime t;
    bool valid;
  };
  // Years run from 1 to 9999. 1900 is no leap year because it divides by 100 but not by 400, while
  // 2000 is one. Second 60 is refused, so leap seconds cannot be represented.
  const Case cases[] = {
      {{2024, 2, 29, 0, 0, 0}, true},     {{2023, 2, 29, 0, 0, 0}, false},    {{1900, 2, 29, 0, 0, 0}, false},
      {{2000, 2, 29, 0, 0, 0}, true},     {{2024, 2, 30, 0, 0, 0}, false},    {{2024, 4, 31, 0, 0, 0}, false},
      {{2024, 12, 31, 23, 59, 59}, true}, {{2024, 13, 1, 0, 0, 0}, false},    {{2024, 0, 1, 0, 0, 0}, false},
      {{2024, 1, 0, 0, 0, 0}, false},     {{2024, 1, 1, 24, 0, 0}, false},    {{2024, 1, 1, 0, 60, 0}, false},
      {{2024, 1, 1, 0, 0, 60}, false},    {{2024, 1, 1, -1, 0, 0}, false},    {{0, 1, 1, 0, 0, 0}, false},
      {{1, 1, 1, 0, 0, 0}, true},         {{9999, 12, 31, 23, 59, 59}, true}, {{10000, 1, 1, 0, 0, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.t.valid(), c.valid) << c.t.year << "-" << c.t.month << "-" << c.t.day << " " << c.t.hour
                                    << ":" << c.t.minute << ":" << c.t.second;
}

TEST(DateTimeTest, AddSecondsCrossesCalendarBoundaries) {
  struct Case {
    DateTime from;
    std::int64_t seconds;
    DateTime to;
  };
  // 31 January plus 30 days lands on 1 March, since 29 days reach 29 February 2024. The last row's
  // 1461 days are four years with one leap day (4 * 365 + 1).
  const Case cases[] = {
      {{2024, 1, 1, 0, 0, 0}, 0, {2024, 1, 1, 0, 0, 0}},
      {{2024, 1, 1, 23, 59, 59}, 1, {2024, 1, 2, 0, 0, 0}},
      {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},  // leap year
      {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
      {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
      {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
      {{2024, 3, 1, 0, 0, 0}, -86400, {2024, 2, 29, 0, 0, 0}},
      {{2024, 1, 31, 10, 0, 0}, 30LL * 86400, {2024, 3, 1, 10, 0, 0}},
      {{2020, 6, 15, 8, 30, 0}, 1461LL * 86400 + 3600, {2024, 6, 15, 9, 30, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.addSeconds(c.seconds), c.to) << c.seconds;
    // The difference is second argument minus first, so it is negative for the rows that go back
    // in time.
    EXPECT_EQ(secondsBetween(c.from, c.to), c.seconds);
  }
}

TEST(DateTimeTest, SecondsRoundTripOverManyDays) {
  // Every 7th day and odd second from 1999 to 2031: fromSeconds inverts toSeconds and
  // always gives a real date.
  const DateTime start{1999, 1, 1, 0, 0, 0};
  // The extra 3671 s (1 h 1 min 11 s) shifts the time of day on each pass, so the sweep does not
  // keep testing midnight.
  for (std::int64_t s = 0; s < 32LL * 366 * 86400; s += 7 * 86400 + 3671) {
    const DateTime t = start.addSeconds(s);
    ASSERT_TRUE(t.valid()) << s;
    ASSERT_EQ(t.toSeconds(), start.toSeconds() + s);
  }
}

TEST(DateTimeTest, ComparisonIsChronological) {
  const DateTime a{2024, 5, 1, 23, 59, 59};
  const DateTime b{2024, 5, 2, 0, 0, 0};
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.addSeconds(1), b);
  // The year decides first, although the earlier date has the larger month and day.
  EXPECT_LT((DateTime{2023, 12, 31, 0, 0, 0}), (DateTime{2024, 1, 1, 0, 0, 0}));
}

TEST(DateTimeTest, DaysBetweenKeepsTheFraction) {
  const DateTime start{2024, 3, 10, 8, 0, 0};
  EXPECT_LT(daysBetween(start, start.addSeconds(23 * 3600)), 1.0);
  EXPECT_DOUBLE_EQ(daysBetween(start, start.addSeconds(24 * 3600)), 1.0);
  // 36 hours are 1.5 days; whole-day counting would give 1.
  EXPECT_DOUBLE_EQ(daysBetween(start, start.addSeconds(36 * 3600)), 1.5);
  EXPECT_DOUBLE_EQ(daysBetween(start.addSeconds(48 * 3600), start), -2.0);
}

}  // namespace
}  // namespace eng
