/*
 * Supplies the current local date-time from one of three class-wide sources and converts
 * date-times to and from fixed-width text. now() switches on source_; the two moving sources read
 * a clock at each call, while the manual one returns base_ as it stands. The setters check their
 * argument before they touch any state, so a refused value leaves the running clock as it was.
 */
#include "engine/device/wall_clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/log.h"

namespace eng {
namespace {

// Reads `width` decimal digits at `pos`; none if any is not a digit.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t width) {
  // Does no bounds check: parse() has already fixed the length at 19, so each range it asks for
  // lies inside the text. Signs and spaces are refused. "07" gives 0, then 0 * 10 + 7 = 7.
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

DateTime WallClock::systemNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&t, &local)) {
    log::error("WallClock: the system clock cannot be read as local time; using 01/01/2000 00:00:00");
    return DateTime{2000, 1, 1, 0, 0, 0};
  }
  // The C library counts years from 1900 and months from 0, so a tm of year 125, month 2 becomes
  // 2025, 3.
  DateTime d{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
             local.tm_hour,        local.tm_min,     local.tm_sec};
  if (d.second > 59) d.second = 59;  // a leap second would not survive a round trip through text
  return d;
}

DateTime WallClock::now() {
  switch (source_) {
    case Source::System:
      return systemNow();
    case Source::FixedStart: {
      const auto elapsed = std::chrono::steady_clock::now() - startedAt_;
      // The steady clock ignores changes to the system time. The cast drops the fraction, so 2.9 s
      // after the start adds 2.
      return base_.addSeconds(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    }
    case Source::Manual:
      return base_;
  }
  return systemNow();
}

void WallClock::setFixedStart(const DateTime& start) {
  if (!start.valid()) {
    log::error("WallClock: start ", format(start), " is not a real date-time; keeping the current clock");
    return;
  }
  source_ = Source::FixedStart;
  base_ = start;
  startedAt_ = std::chrono::steady_clock::now();
}

void WallClock::setManual(const DateTime& time) {
  if (!time.valid()) {
    log::error("WallClock: manual time ", format(time),
               " is not a real date-time; keeping the current clock");
    return;
  }
  source_ = Source::Manual;
  base_ = time;
}

void WallClock::advance(std::int64_t seconds) {
  if (source_ != Source::Manual) {
    log::error("WallClock::advance needs a manual clock (setManual); ignored");
    return;
  }
  base_ = base_.addSeconds(seconds);
}

void WallClock::reset() { source_ = Source::System; }

std::string WallClock::format(const DateTime& t) {
  char text[80];
  // Six ints of at most 11 characters, five separators and the terminator need 72 bytes, so even
  // the invalid values the setters log fit.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                t.second);
  return text;
}

std::optional<DateTime> WallClock::parse(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss
  // 0123456789012345678
  constexpr std::size_t kLength = 19;
  if (text.size() != kLength) return std::nullopt;
  if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  const auto month = digits(text, 0, 2), day = digits(text, 3, 2), year = digits(text, 6, 4);
  const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  if (!month || !day || !year || !hour || !minute || !second) return std::nullopt;
  // The text has the month first, DateTime the year: "03/04/2025 ..." becomes {2025, 3, 4, ...}.
  const DateTime t{*year, *month, *day, *hour, *minute, *second};
  if (!t.valid()) return std::nullopt;
  return t;
}

}  // namespace eng
