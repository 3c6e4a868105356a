#pragma once
// --frame-stats FILE: the frame profile of a run as JSON. A summary (p50, p99, max and mean
// of the frame and of each section, in milliseconds; hitch time per second of play above the
// 60 fps budget; peak and final resident memory; draw calls and triangles) and the per-frame
// table. The same summary goes into --state-out as "frameStats" while the profile is on.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/frame_profile.h"

namespace eng {

// A frame over this much CPU time misses a 60 Hz display's refresh.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

nlohmann::json frameStatsSummary(const std::vector<FrameSample>& samples);
nlohmann::json frameStatsReport(const std::vector<FrameSample>& samples);
bool writeFrameStats(const std::string& path, const std::vector<FrameSample>& samples);

}  // namespace eng
