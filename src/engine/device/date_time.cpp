/*
 * Converts between calendar fields and a signed count of seconds from the start of 0001-01-01, and
 * checks that fields form a real date and time. No time zone or leap second enters the sums.
 */
#include "engine/device/date_time.h"

#include <chrono>

namespace eng {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int64_t kSecondsPerDay = 86400;

// Day 0 of our count is 0001-01-01.
constexpr sys_days kOrigin =
    sys_days{year_month_day{std::chrono::year{1}, std::chrono::month{1}, std::chrono::day{1}}};

// Floor division, so instants before the origin still land on the right day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  // Plain division truncates toward zero: -1 / 86400 is 0 with a remainder, and the signs differ,
  // so 1 is subtracted and the result is day -1.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

bool DateTime::valid() const {
  // The ranges are checked before the casts to unsigned below; ok() then rejects days the month
  // lacks, such as 30 February.
  if (year < 1 || year > 9999) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

std::int64_t DateTime::toSeconds() const {
  // Out-of-range days roll into the next month, which keeps addSeconds total.
  const sys_days date{year_month_day{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}}};
  // 0001-01-02 00:00:10 is day 1, giving 86410.
  const std::int64_t dayNumber = (date - kOrigin).count();
  return dayNumber * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::fromSeconds(std::int64_t seconds) {
  const std::int64_t dayNumber = floorDiv(seconds, kSecondsPerDay);
  // Stays within 0 to 86399 thanks to the floor: -1 gives day -1 and 86399, which is 23:59:59.
  const std::int64_t inDay = seconds - dayNumber * kSecondsPerDay;
  const year_month_day date{kOrigin + days{dayNumber}};
  DateTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay / 60 % 60);
  t.second = static_cast<int>(inDay % 60);
  return t;
}

}  // namespace eng
