/*
 * Turns the per-frame samples of a run into JSON and writes it to disk. The writer builds the
 * report, which holds the summary plus one table row per frame; the summary reduces the measures
 * to percentiles, maximum and mean. Times come in as seconds and go out as milliseconds. The
 * memory figures are read when the summary is made, not taken from the samples.
 */
#include "engine/app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace eng {
namespace {

// Rounds to whole microseconds, then scales to milliseconds: 0.0166667 s becomes 16667, then
// 16.667.
double ms(double seconds) { return std::round(seconds * 1e6) / 1e3; }

// Nearest rank: the value at or below which `p` of the frames lie.
double percentile(const std::vector<double>& sorted, double p) {
  // Needs ascending input. Five values at p 0.5 give ceil(2.5) = 3, so index 2, the middle one.
  // The lower clamp to 1 keeps the subtraction from wrapping below zero.
  if (sorted.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// Takes a copy since it sorts, which leaves the caller's frame order alone. Values that are not
// times keep one decimal, and an empty run gives zeros.
nlohmann::json spread(std::vector<double> values, bool asMs) {
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  const double mean = values.empty() ? 0 : sum / static_cast<double>(values.size());
  auto f = [asMs](double v) { return asMs ? ms(v) : std::round(v * 10) / 10; };
  return {{"p50", f(percentile(values, 0.5))},
          {"p99", f(percentile(values, 0.99))},
          {"max", f(values.empty() ? 0 : values.back())},
          {"mean", f(mean)}};
}

}  // namespace

nlohmann::json frameStatsSummary(const std::vector<FrameSample>& samples) {
  nlohmann::json out = nlohmann::json::object();
  out["frames"] = samples.size();
  std::vector<double> frame, draws, tris;
  double played = 0, hitch = 0;
  std::size_t hitches = 0;
  for (const FrameSample& s : samples) {
    frame.push_back(s.frameSeconds);
    draws.push_back(s.drawCalls);
    tris.push_back(s.triangles);
    played += s.playedSeconds;
    if (s.frameSeconds > kFrameBudgetSeconds) {
      // Only the part above the budget counts: a 20 ms frame adds about 3.33 ms.
      hitch += s.frameSeconds - kFrameBudgetSeconds;
      ++hitches;
    }
  }
  out["frameMs"] = spread(frame, true);
  nlohmann::json sections = nlohmann::json::object();
  for (std::size_t k = 0; k < kFrameSectionCount; ++k) {
    std::vector<double> v;
    v.reserve(samples.size());
    for (const FrameSample& s : samples) v.push_back(s.seconds[k]);
    sections[frameSectionName(static_cast<FrameSection>(k))] = spread(std::move(v), true);
  }
  out["sectionsMs"] = std::move(sections);
  out["playedSeconds"] = std::round(played * 1e3) / 1e3;
  out["hitchFrames"] = hitches;
  // Hitch seconds per played second, shown in milliseconds: 0.05 s over 10 s of play gives 5. The
  // test avoids dividing by zero when nothing was played.
  out["hitchMsPerSecond"] = played > 0 ? ms(hitch / played) : 0.0;
  out["peakRssMB"] = std::round(static_cast<double>(peakResidentBytes()) / (1 << 20) * 10) / 10;
  out["rssMB"] = std::round(static_cast<double>(residentBytes()) / (1 << 20) * 10) / 10;
  out["drawCalls"] = spread(std::move(draws), false);
  out["triangles"] = spread(std::move(tris), false);
  return out;
}

nlohmann::json frameStatsReport(const std::vector<FrameSample>& samples) {
  nlohmann::json out = nlohmann::json::object();
  out["summary"] = frameStatsSummary(samples);
  // The names must keep the order in which the rows below push their values: frame, sections by
  // index, draw calls, triangles.
  nlohmann::json columns = nlohmann::json::array({"frameMs"});
  for (std::size_t k = 0; k < kFrameSectionCount; ++k)
    columns.push_back(std::string(frameSectionName(static_cast<FrameSection>(k))) + "Ms");
  columns.push_back("drawCalls");
  columns.push_back("triangles");
  out["columns"] = std::move(columns);
  nlohmann::json rows = nlohmann::json::array();
  for (const FrameSample& s : samples) {
    nlohmann::json row = nlohmann::json::array({ms(s.frameSeconds)});
    for (float v : s.seconds) row.push_back(ms(v));
    row.push_back(s.drawCalls);
    row.push_back(s.triangles);
    rows.push_back(std::move(row));
  }
  out["rows"] = std::move(rows);
  return out;
}

bool writeFrameStats(const std::string& path, const std::vector<FrameSample>& samples) {
  // Written beside the target and renamed at the end, so a failed write leaves an earlier report
  // at path untouched. The inner block closes the stream before the rename.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // One row per line: a long run's table stays readable and diffable.
    const nlohmann::json report = frameStatsReport(samples);
    std::string text = "{\n\"summary\": " + report["summary"].dump(2) + ",\n\"columns\": " + report["columns"].dump() +
                       ",\n\"rows\": [";
    const auto& rows = report["rows"];
    for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? ",\n" : "\n") + rows[i].dump();
    text += "\n]\n}\n";
    // The flush pushes buffered text out here, so a full disk is noticed before the rename.
    if (!out || !(out << text) || !out.flush()) {
      log::error("--frame-stats: cannot write ", path);
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    log::error("--frame-stats: cannot write ", path);
    return false;
  }
  return true;
}

}  // namespace eng
