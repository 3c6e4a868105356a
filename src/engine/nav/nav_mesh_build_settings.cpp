/*
 * Gives build settings an identity and a checked copy. hash() feeds the mesh cache's key and takes
 * the fields as they stand, while sanitized() returns a corrected copy and leaves the original
 * alone.
 */
#include "engine/nav/nav_mesh_build_settings.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/content_hash.h"

namespace eng {

// A new setting must be added here too, or two builds differing only in it would share one cache
// file.
std::uint64_t NavMeshBuildSettings::hash() const {
  ContentHash h;
  for (float f : {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight, regionMinSize,
                  regionMergeSize, edgeMaxLength, edgeMaxError, detailSampleDistance, detailSampleMaxError})
    h.add(f);
  h.add(partition);
  return h.value();
}

NavMeshBuildSettings NavMeshBuildSettings::sanitized() const {
  const NavMeshBuildSettings d;
  NavMeshBuildSettings s = *this;
  auto fix = [](float& v, float def, const char* name, bool allowZero) {
    // NaN and infinity fail isfinite(). Zero is allowed where it has a meaning, such as a radius
    // of 0, but not for cell sizes, which the builder divides by.
    const bool ok = std::isfinite(v) && (allowZero ? v >= 0.0f : v > 0.0f);
    if (!ok) {
      log::error("navmesh settings: ", name, " = ", v, " is not valid; using ", def);
      v = def;
    }
  };
  fix(s.agentRadius, d.agentRadius, "agentRadius", true);
  fix(s.agentHeight, d.agentHeight, "agentHeight", false);
  fix(s.agentMaxClimb, d.agentMaxClimb, "agentMaxClimb", true);
  fix(s.cellSize, d.cellSize, "cellSize", false);
  fix(s.cellHeight, d.cellHeight, "cellHeight", false);
  fix(s.regionMinSize, d.regionMinSize, "regionMinSize", true);
  fix(s.regionMergeSize, d.regionMergeSize, "regionMergeSize", true);
  fix(s.edgeMaxLength, d.edgeMaxLength, "edgeMaxLength", true);
  fix(s.edgeMaxError, d.edgeMaxError, "edgeMaxError", false);
  fix(s.detailSampleDistance, d.detailSampleDistance, "detailSampleDistance", true);
  fix(s.detailSampleMaxError, d.detailSampleMaxError, "detailSampleMaxError", true);
  // Written as a negated range test because NaN fails every comparison and so takes the default.
  if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope <= 90.0f)) {
    log::error("navmesh settings: agentMaxSlope = ", s.agentMaxSlope, " is outside 0..90; using ",
               d.agentMaxSlope);
    s.agentMaxSlope = d.agentMaxSlope;
  }
  // Catches a number cast to the enum that names neither value; unlike the others it is replaced
  // without a log line.
  if (s.partition != NavPartition::Watershed && s.partition != NavPartition::Monotone)
    s.partition = d.partition;
  return s;
}

}  // namespace eng
