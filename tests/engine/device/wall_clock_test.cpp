#include "engine/device/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"

namespace eng {
namespace {

class WallClockTest : public ::testing::Test {
 protected:
  void TearDown() override { WallClock::reset(); }
};

TEST_F(WallClockTest, FormatAndParseRoundTrip) {
  struct Case {
    DateTime t;
    const char* text;
  };
  const Case cases[] = {
      {{2024, 1, 2, 3, 4, 5}, "01/02/2024 03:04:05"},  {{2024, 12, 31, 23, 59, 59}, "12/31/2024 23:59:59"},
      {{2024, 2, 29, 0, 0, 0}, "02/29/2024 00:00:00"}, {{1999, 7, 4, 13, 0, 0}, "07/04/1999 13:00:00"},
      {{1, 1, 1, 0, 0, 0}, "01/01/0001 00:00:00"},     {{9999, 12, 31, 23, 59, 59}, "12/31/9999 23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WallClock::format(c.t), c.text);
    EXPECT_EQ(WallClock::parse(c.text), c.t) << c.text;
  }
}

TEST_F(WallClockTest, ParseRejectionTable) {
  const char* const rejected[] = {
      "",
      "garbage",
      "01/02/2024",             // no time
      "01/02/2024 03:04",       // no seconds
      "1/2/2024 3:04:05",       // unpadded fields
      "01/02/24 03:04:05",      // two-digit year
      "01/02/2024 03:04:05 ",   // trailing space
      " 01/02/2024 03:04:05",   // leading space
      "01/02/2024 03:04:05x",   // trailing junk
      "01/02/2024 03:04:05\n",  // trailing newline
      "01/02/2024T03:04:05",    // not the invariant separator
      "01-02-2024 03:04:05",
      "2024/01/02 03:04:05",  // year first
      "13/01/2024 00:00:00",  // month 13
      "00/10/2024 00:00:00",  // month 0
      "02/30/2024 00:00:00",  // 30 February
      "02/29/2023 00:00:00",  // not a leap year
      "04/31/2024 00:00:00",
      "01/00/2024 00:00:00",  // day 0
      "01/01/0000 00:00:00",  // year 0
      "01/01/2024 24:00:00",  // hour 24
      "01/01/2024 12:60:00",
      "01/01/2024 12:00:60",     // no leap seconds
      "01/01/2024 03:04:05 PM",  // 12-hour clock
      "0a/01/2024 03:04:05",
      "+1/01/2024 03:04:05",
      "-1/01/2024 03:04:05",
  };
  for (const char* text : rejected) EXPECT_EQ(WallClock::parse(text), std::nullopt) << '"' << text << '"';
  // An embedded NUL must not end the text early.
  EXPECT_EQ(WallClock::parse(std::string_view("01/02/2024 03:04:05\0", 20)), std::nullopt);
  EXPECT_EQ(WallClock::parse(std::string_view("01/02/2024\0"
                                              "03:04:05",
                                              19)),
            std::nullopt);
}

TEST_F(WallClockTest, ManualClockMovesOnlyWhenAdvanced) {
  const DateTime start{2024, 2, 28, 23, 0, 0};
  WallClock::setManual(start);
  EXPECT_EQ(WallClock::now(), start);
  EXPECT_EQ(WallClock::now(), start);
  WallClock::advance(3600);
  EXPECT_EQ(WallClock::now(), (DateTime{2024, 2, 29, 0, 0, 0}));
  WallClock::advance(-7200);
  EXPECT_EQ(WallClock::now(), (DateTime{2024, 2, 28, 22, 0, 0}));
}

TEST_F(WallClockTest, FixedStartRunsFromTheGivenTime) {
  const DateTime start{2030, 6, 1, 12, 0, 0};
  WallClock::setFixedStart(start);
  const DateTime now = WallClock::now();
  EXPECT_GE(now, start);
  EXPECT_LE(secondsBetween(start, now), 5);
}

TEST_F(WallClockTest, AdvanceOffTheManualClockIsRefused) {
  WallClock::setFixedStart({2030, 6, 1, 12, 0, 0});
  LogCapture cap;
  WallClock::advance(86400);
  EXPECT_TRUE(cap.containsError("manual"));
  EXPECT_LE(secondsBetween({2030, 6, 1, 12, 0, 0}, WallClock::now()), 5);
}

TEST_F(WallClockTest, InvalidStartsAreRefusedAndTheClockKept) {
  WallClock::setManual({2024, 1, 1, 0, 0, 0});
  LogCapture cap;
  WallClock::setManual({2024, 2, 30, 0, 0, 0});
  WallClock::setFixedStart({2024, 13, 1, 0, 0, 0});
  EXPECT_EQ(cap.errors().size(), 2u);
  EXPECT_EQ(WallClock::now(), (DateTime{2024, 1, 1, 0, 0, 0}));
}

TEST_F(WallClockTest, SystemClockIsLocalTimeAfterReset) {
  WallClock::setManual({2001, 1, 1, 0, 0, 0});
  WallClock::reset();
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  const DateTime expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec};
  const DateTime now = WallClock::now();
  EXPECT_TRUE(now.valid());
  EXPECT_LE(std::abs(secondsBetween(expected, now)), 2);
  // What the store writes must read back.
  EXPECT_EQ(WallClock::parse(WallClock::format(now)), now);
}

}  // namespace
}  // namespace eng
