#pragma once
// How a navigation mesh is voxelised and simplified. Agent sizes are in world units and
// describe the largest agent the mesh is built for; the rest are Recast's knobs, in
// the units noted. The defaults suit agents from human size down to a metre tall on
// outdoor ground.
#include <cstdint>

namespace eng {

enum class NavPartition : std::uint8_t {
  Watershed,  // best polygons, slowest; the default for baked levels
  Monotone,   // fastest, long thin polygons
};

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;   // step height
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.25f;       // world units across (x, z)
  float cellHeight = 0.2f;      // world units up
  float regionMinSize = 8.0f;   // cells per side: smaller islands are dropped
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f;        // world units
  float edgeMaxError = 1.3f;          // cells
  float detailSampleDistance = 6.0f;  // cells; below 0.9 the detail mesh follows the polygons only
  float detailSampleMaxError = 1.0f;  // cell heights
  NavPartition partition = NavPartition::Watershed;

  std::uint64_t hash() const;
  // Positive, finite sizes and a slope in [0, 90]: each bad field logs and takes its default.
  NavMeshBuildSettings sanitized() const;
};

}  // namespace eng
