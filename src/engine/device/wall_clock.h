#pragma once
// The wall clock: the device's local date and time, for day counters and refill timers.
// Class-wide, main thread only. Three sources: the system clock (default); a fixed start
// (--now) that then runs with real time; a manual clock for tests that moves only when
// told. Date-times are kept as text in one invariant form, "MM/dd/yyyy HH:mm:ss", 24-hour.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/date_time.h"

namespace eng {

class WallClock {
 public:
  static DateTime now();

  // now() starts at `start` and advances with real (monotonic) time from this call on.
  static void setFixedStart(const DateTime& start);
  // now() is `time` until advance() or another set call.
  static void setManual(const DateTime& time);
  // Moves the manual clock; a no-op with one error line on the other sources.
  static void advance(std::int64_t seconds);
  // Back to the system clock.
  static void reset();

  // "MM/dd/yyyy HH:mm:ss", every field zero-padded.
  static std::string format(const DateTime& time);
  // Exactly that form: two-digit month, day, hour, minute, second, four-digit year, one
  // space, nothing before or after, and a real calendar date. Anything else is none.
  static std::optional<DateTime> parse(std::string_view text);

 private:
  enum class Source { System, FixedStart, Manual };

  static DateTime systemNow();

  static inline Source source_ = Source::System;
  static inline DateTime base_;
  static inline std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace eng
