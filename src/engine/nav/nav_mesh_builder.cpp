// The Recast half of a NavMesh build: voxelise the triangle soup, keep what an agent can
// stand on, carve regions, trace contours, make polygons and their height detail, and
// pack them into one Detour tile.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string_view>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_impl.h"

namespace eng {
namespace {

// Passes Recast's errors to the engine log and drops its progress and warning messages. Timers are
// off.
class RecastLog : public rcContext {
 public:
  RecastLog() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR)
      log::error("navmesh build: ", std::string_view(msg, static_cast<std::size_t>(len)));
  }
};

// One deleter overloaded for each Recast type, so every early return in buildNavTile() frees what
// was allocated so far.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

// Our area a (0..15) is Recast area a + 1: Recast's 0 means "not walkable".
unsigned char recastArea(std::uint8_t area) {
  return area == kNavNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

std::vector<std::uint8_t> fail(const char* step) {
  log::error("navmesh build failed at ", step, "; the level has no navigation mesh");
  return {};
}

}  // namespace

// Returns an empty vector both for a failure and for a level with nothing to walk on; only the log
// tells them apart. Each Recast step consumes the result of the one before, so their order is
// fixed.
std::vector<std::uint8_t> buildNavTile(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
  if (geometry.empty()) return {};
  RecastLog ctx;
  const auto& verts = geometry.vertices();
  // Reads the vertices as a flat x, y, z array, which relies on glm::vec3 being three packed
  // floats.
  const auto* vp = reinterpret_cast<const float*>(verts.data());
  const int nv = static_cast<int>(verts.size());
  const int nt = static_cast<int>(geometry.triangleCount());

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Sizes become whole cells, rounded against the agent: height and radius up, climb down. With
  // the defaults, 2.0 / 0.2 gives 10 cells of height, 0.4 / 0.2 gives 2 of climb and 0.5 / 0.25
  // gives 2 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Squared because the setting is a side length and Recast wants an area: 8 cells per side is 64
  // cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Turns cells into world units, so the default 6 cells of 0.25 is 1.5 units. Zero switches
  // Recast's height sampling off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(vp, nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) cfg.width = cfg.height = 1;

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the height field");

  // Walkable by slope, either way up: content winding is not trusted to mean "top".
  const float minUp = std::cos(glm::radians(cfg.walkableSlopeAngle));
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt));
  const auto& idx = geometry.indices();
  const auto& ours = geometry.triangleAreas();
  for (int t = 0; t < nt; ++t) {
    // A triangle left at the null area is still rasterised, so walls and steep slopes block the
    // space they fill instead of vanishing.
    areas[t] = RC_NULL_AREA;
    if (ours[t] == kNavNotWalkable) continue;
    const glm::vec3 a = verts[idx[3 * t]], b = verts[idx[3 * t + 1]], c = verts[idx[3 * t + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // |n.y| / len is the cosine of the slope. At the default 45 degrees minUp is about 0.707: a 30
    // degree ramp gives 0.866 and passes, a 60 degree one gives 0.5 and does not. Testing len
    // first keeps zero-area triangles from dividing by zero.
    if (len > 0.0f && std::fabs(n.y) / len >= minUp) areas[t] = recastArea(ours[t]);
  }
  static_assert(sizeof(std::uint32_t) == sizeof(int));
  if (!rcRasterizeTriangles(&ctx, vp, nv, reinterpret_cast<const int*>(idx.data()), areas.data(), nt, *solid,
                            cfg.walkableClimb))
    return fail("rasterisation");

  // This filter comes first because it makes low obstacles walkable again; run after the other
  // two, it could restore spans they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("the compact height field");
  // Later steps read only the compact field, so the larger one is freed now to lower peak memory.
  solid.reset();
  // Pulls the walkable area back from walls and edges, so an agent's centre can follow the polygon
  // border without its body overlapping them.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion by the agent radius");

  if (s.partition == NavPartition::Watershed) {
    // Watershed grows regions from this distance field; the monotone partition does not need one.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  } else {
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
      return fail("regions");
  }

  RcPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons");
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("the detail mesh");
  if (pmesh->nverts == 0 || pmesh->npolys == 0) {
    log::info("navmesh build: nothing walkable in ", nt, " triangles");
    return {};
  }
  // Polygons hold 16-bit vertex indices and Recast uses 0xffff for an unused slot, so 65534
  // vertices is the most accepted.
  if (pmesh->nverts >= 0xffff) {
    log::error("navmesh build: ", pmesh->nverts, " vertices do not fit one tile; raise cellSize");
    return {};
  }
  for (int i = 0; i < pmesh->npolys; ++i) {
    const unsigned char a = pmesh->areas[i];
    // Undoes the + 1 of recastArea() and sets the bit an area mask tests: our area 3 is Recast
    // area 4 and gets 1 << 3 = 8. A polygon with flags 0 matches no mask.
    pmesh->flags[i] =
        (a == RC_NULL_AREA || a > kNavMaxArea + 1) ? 0 : static_cast<unsigned short>(1u << (a - 1));
  }

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // These three go to Detour in world units, unlike the cell counts of the same names in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return fail("packing the Detour tile");
  // Detour allocated the block, so it is copied into a vector and returned through dtFree() rather
  // than delete.
  std::vector<std::uint8_t> tile(data, data + size);
  dtFree(data);
  return tile;
}

}  // namespace eng
