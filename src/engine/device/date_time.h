#pragma once
// A calendar date and time of day on the device's local clock, to the second. A plain
// value: no time zone, no daylight saving, so arithmetic is on the naive calendar (a day
// is always 86400 s). Field order makes the defaulted comparison chronological.
#include <compare>
#include <cstdint>

namespace eng {

struct DateTime {
  int year = 1;    // 1..9999
  int month = 1;   // 1..12
  int day = 1;     // 1..days in that month
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59

  // Every field in range, the day existing in its month (no 30 February).
  bool valid() const;

  // Seconds since 0001-01-01 00:00:00 on the naive calendar, and back.
  std::int64_t toSeconds() const;
  static DateTime fromSeconds(std::int64_t seconds);

  DateTime addSeconds(std::int64_t seconds) const { return fromSeconds(toSeconds() + seconds); }

  auto operator<=>(const DateTime&) const = default;
};

// to − from, in whole seconds (negative when to is earlier).
inline std::int64_t secondsBetween(const DateTime& from, const DateTime& to) {
  return to.toSeconds() - from.toSeconds();
}

// to − from in days, with the fraction: 23 hours is 0.958…, not 0.
inline double daysBetween(const DateTime& from, const DateTime& to) {
  return static_cast<double>(secondsBetween(from, to)) / 86400.0;
}

}  // namespace eng
