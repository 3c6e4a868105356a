#pragma once
// Counters of UI work since start (or the last reset), for benchmarks and tests: a frame
// in which nothing changed must add nothing to the rebuild counts.
#include <cstdint>

namespace eng {

struct UiStats {
  std::uint64_t canvasRebuilds = 0;   // a canvas's quad list assembled anew
  std::uint64_t graphicRebuilds = 0;  // one graphic's quads generated anew
  std::uint64_t layoutRuns = 0;       // a canvas's layout groups run (all four steps)

  static UiStats& get() {
    static UiStats stats;
    return stats;
  }
  static void reset() { get() = UiStats{}; }
};

}  // namespace eng
