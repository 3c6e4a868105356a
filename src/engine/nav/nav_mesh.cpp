/*
 * Wraps one Detour tile as a mesh that can be searched. build turns geometry into tile bytes, and
 * Impl::init hands a copy to Detour and sets up the query that the searches share. Points given by
 * callers are first snapped to a polygon by nearestPoly, under a filter made from an area mask.
 * When there is no mesh, searches return empty results.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_impl.h"

namespace eng {
namespace {

// Detour's search budget: nodes per query and polygons per path.
constexpr int kQueryNodes = 4096;
// Caps both the polygons of a path and its corners, as findPath keeps the two in stack buffers of
// this size.
constexpr int kMaxPathPolys = 512;

glm::vec3 toGlm(const float* p) { return glm::vec3(p[0], p[1], p[2]); }

}  // namespace

// Needs a non-empty tile, since the header is read from its first bytes; build checks that. On
// failure mesh and query are both null, but `tile` keeps its bytes for the caller to clear.
bool NavMesh::Impl::init(std::vector<std::uint8_t> tileBytes) {
  tile = std::move(tileBytes);
  const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data());
  // Detour frees this block itself (DT_TILE_FREE_DATA), so it must come from dtAlloc and cannot be
  // the vector's own buffer.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!copy) return false;
  std::memcpy(copy, tile.data(), tile.size());
  mesh.reset(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);  // Detour owns the copy only once the tile is in
    mesh.reset();
    log::error("navmesh: Detour refused the tile");
    return false;
  }
  query.reset(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
    mesh.reset();
    query.reset();
    log::error("navmesh: could not set up the query");
    return false;
  }
  vertexCount = header->vertCount;
  polyCount = header->polyCount;
  return true;
}

// Bit n of the mask admits polygons whose flag n is set, so 0x5 admits flags 0 and 2. The upper 16
// bits are ignored, and a mask of 0 admits nothing.
dtQueryFilter NavMesh::Impl::filterFor(std::uint32_t areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
  f.setExcludeFlags(0);
  return f;
}

// Returns 0 both when the search fails and when the box holds no polygon the filter admits;
// `nearest` is then left untouched. The extents reach that far to each side of the point.
dtPolyRef NavMesh::Impl::nearestPoly(glm::vec3 p, glm::vec3 halfExtents, const dtQueryFilter& filter,
                                     glm::vec3* nearest) const {
  if (!query) return 0;
  dtPolyRef ref = 0;
  float pt[3];
  if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, pt)) || ref == 0) return 0;
  if (nearest) *nearest = toGlm(pt);
  return ref;
}

glm::vec3 NavMesh::Impl::agentExtents() const {
  const float across = std::max(1.0f, 2.0f * settings.agentRadius);
  return glm::vec3(across, std::max(2.0f, settings.agentHeight), across);
}

NavMesh::NavMesh() = default;
NavMesh::NavMesh(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

bool NavMesh::available() { return true; }

// Returns an object even when nothing could be built; hasVertices() tells the difference, and the
// sanitized settings can be read either way.
NavMesh NavMesh::build(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
  auto impl = std::make_shared<Impl>();
  impl->settings = settings.sanitized();
  auto tile = buildNavTile(geometry, impl->settings);
  if (!tile.empty() && !impl->init(std::move(tile))) impl->tile.clear();
  return NavMesh(std::move(impl));
}

bool NavMesh::hasVertices() const { return impl_ && impl_->mesh && impl_->vertexCount > 0; }
int NavMesh::polygonCount() const { return hasVertices() ? impl_->polyCount : 0; }

// The shared defaults stand in for a mesh without an Impl. Otherwise the reference points into the
// Impl and is good while some NavMesh holds it.
const NavMeshBuildSettings& NavMesh::settings() const {
  static const NavMeshBuildSettings kDefaults;
  return impl_ ? impl_->settings : kDefaults;
}

std::optional<glm::vec3> NavMesh::samplePosition(glm::vec3 point, float maxDistance,
                                                 std::uint32_t areaMask) const {
  if (!hasVertices() || !(maxDistance >= 0.0f) || !std::isfinite(point.x + point.y + point.z))
    return std::nullopt;
  // The search box is as large as the radius; the box's corners reach farther, so check.
  const float r = std::min(maxDistance, 1e6f);
  glm::vec3 nearest;
  if (!impl_->nearestPoly(point, glm::vec3(r), Impl::filterFor(areaMask), &nearest)) return std::nullopt;
  // With a radius of 1, a point 0.9 away on two axes is inside the box but 1.27 away, so it is
  // rejected.
  if (glm::distance(nearest, point) > maxDistance) return std::nullopt;
  return nearest;
}

// Snaps both ends, finds the polygons between them, then pulls the path tight into corners. If the
// goal cannot be reached the path stops short, so compare the last corner with `to` when that
// matters.
std::vector<glm::vec3> NavMesh::findPath(glm::vec3 from, glm::vec3 to, std::uint32_t areaMask) const {
  if (!hasVertices()) return {};
  const dtQueryFilter filter = Impl::filterFor(areaMask);
  glm::vec3 start, end;
  const dtPolyRef startRef = impl_->nearestPoly(from, impl_->agentExtents(), filter, &start);
  const dtPolyRef endRef = impl_->nearestPoly(to, impl_->agentExtents(), filter, &end);
  if (!startRef || !endRef) return {};

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  dtNavMeshQuery& q = *impl_->query;
  if (dtStatusFailed(
          q.findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &npolys, kMaxPathPolys)) ||
      npolys == 0)
    return {};
  // A partial path ends on the reachable polygon nearest the goal.
  if (polys[npolys - 1] != endRef) q.closestPointOnPoly(polys[npolys - 1], &end.x, &end.x, nullptr);

  float straight[kMaxPathPolys * 3];
  int n = 0;
  if (dtStatusFailed(
          q.findStraightPath(&start.x, &end.x, polys, npolys, straight, nullptr, nullptr, &n, kMaxPathPolys)))
    return {};
  std::vector<glm::vec3> corners;
  corners.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) corners.push_back(toGlm(&straight[3 * i]));
  return corners;
}

// Gives three points per triangle, without indices, from the detail mesh that follows the surface
// height.
std::vector<glm::vec3> NavMesh::debugTriangles() const {
  std::vector<glm::vec3> out;
  if (!hasVertices()) return out;
  const dtNavMesh& nav = *impl_->mesh;
  for (int ti = 0; ti < nav.getMaxTiles(); ++ti) {
    const dtMeshTile* tile = nav.getTile(ti);
    // A tile slot without a header holds nothing.
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      // Off-mesh connections are links between two points and have no surface to draw.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& pd = tile->detailMeshes[i];
      for (int j = 0; j < pd.triCount; ++j) {
        // Four bytes per triangle: three corner numbers and a flags byte, which is not used here.
        const unsigned char* t = &tile->detailTris[(pd.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          // Corner numbers below vertCount are the polygon's own vertices; the rest count on into
          // its detail vertices. With 5 vertices and a vertBase of 20, corner 3 is the polygon's
          // own and corner 6 is detail vertex 21.
          const float* v = t[k] < poly.vertCount
                               ? &tile->verts[poly.verts[t[k]] * 3]
                               : &tile->detailVerts[(pd.vertBase + t[k] - poly.vertCount) * 3];
          out.push_back(toGlm(v));
        }
      }
    }
  }
  return out;
}

}  // namespace eng
