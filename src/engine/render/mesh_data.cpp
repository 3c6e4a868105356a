/*
 * Stores the vertex streams and keeps the id, version and bounds in step with them. Contents
 * change through setters that replace a whole stream and raise the version, which is how a holder
 * notices new data under an unchanged id. Setters accept any length, so streams can be filled in
 * any order; validate() is the separate check that they agree. Normals can be derived from
 * positions and indices once both are set.
 */
#include "engine/render/mesh_data.h"

#include <atomic>

#include "engine/core/log.h"

namespace eng {

// Counting starts at 1, so 0 is not handed out. Relaxed order is enough because callers need only
// distinct numbers, not ordering of other memory.
uint64_t nextAssetId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

MeshData::MeshData() : id_(nextAssetId()) {}

MeshData::MeshData(const MeshData& o)
    : id_(nextAssetId()),
      name_(o.name_),
      positions_(o.positions_),
      normals_(o.normals_),
      colors_(o.colors_),
      uvs_(o.uvs_),
      tangents_(o.tangents_),
      joints_(o.joints_),
      weights_(o.weights_),
      indices_(o.indices_),
      bounds_(o.bounds_) {}

// The target keeps its id and raises its version, so its holders see changed contents rather than
// a new mesh. Assigning to itself changes nothing, not even the version.
MeshData& MeshData::operator=(const MeshData& o) {
  if (this == &o) return *this;
  name_ = o.name_;
  positions_ = o.positions_;
  normals_ = o.normals_;
  colors_ = o.colors_;
  uvs_ = o.uvs_;
  tangents_ = o.tangents_;
  joints_ = o.joints_;
  weights_ = o.weights_;
  indices_ = o.indices_;
  bounds_ = o.bounds_;
  ++version_;
  return *this;
}

// Id and version travel with the contents, so the new object continues as the same mesh.
MeshData::MeshData(MeshData&& o) noexcept
    : id_(o.id_),
      version_(o.version_),
      name_(std::move(o.name_)),
      positions_(std::move(o.positions_)),
      normals_(std::move(o.normals_)),
      colors_(std::move(o.colors_)),
      uvs_(std::move(o.uvs_)),
      tangents_(std::move(o.tangents_)),
      joints_(std::move(o.joints_)),
      weights_(std::move(o.weights_)),
      indices_(std::move(o.indices_)),
      bounds_(o.bounds_) {
  // The moved-from shell is a different mesh from now on.
  o.id_ = nextAssetId();
  // The moved-out vectors are empty, so the bounds go back to the empty box to match.
  o.bounds_ = {};
}

MeshData& MeshData::operator=(MeshData&& o) noexcept {
  if (this == &o) return *this;
  // Keep our identity: whoever holds this mesh sees new contents under the same id.
  name_ = std::move(o.name_);
  positions_ = std::move(o.positions_);
  normals_ = std::move(o.normals_);
  colors_ = std::move(o.colors_);
  uvs_ = std::move(o.uvs_);
  tangents_ = std::move(o.tangents_);
  joints_ = std::move(o.joints_);
  weights_ = std::move(o.weights_);
  indices_ = std::move(o.indices_);
  bounds_ = o.bounds_;
  ++version_;
  return *this;
}

void MeshData::setPositions(std::vector<glm::vec3> p) {
  positions_ = std::move(p);
  recalculateBounds();
  ++version_;
}

void MeshData::setNormals(std::vector<glm::vec3> n) {
  normals_ = std::move(n);
  ++version_;
}

void MeshData::setColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}

void MeshData::setUvs(std::vector<glm::vec2> uv) {
  uvs_ = std::move(uv);
  ++version_;
}

void MeshData::setTangents(std::vector<glm::vec4> t) {
  tangents_ = std::move(t);
  ++version_;
}

// Both skin streams are replaced under one version step, since they are only valid at equal
// length.
void MeshData::setSkin(std::vector<glm::u16vec4> joints, std::vector<glm::vec4> weights) {
  joints_ = std::move(joints);
  weights_ = std::move(weights);
  ++version_;
}

void MeshData::setIndices(std::vector<uint32_t> i) {
  indices_ = std::move(i);
  ++version_;
}

// The name stays, and the version still rises so the emptied contents count as a change.
void MeshData::clear() {
  positions_.clear();
  normals_.clear();
  colors_.clear();
  uvs_.clear();
  tangents_.clear();
  joints_.clear();
  weights_.clear();
  indices_.clear();
  bounds_ = {};
  ++version_;
}

void MeshData::recalculateBounds() {
  if (positions_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from the first vertex, not from zero: a mesh spanning x 5 to 7 would otherwise get
  // bounds from 0 to 7.
  bounds_.min = bounds_.max = positions_[0];
  for (const auto& p : positions_) {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
}

std::vector<glm::vec3> MeshData::computeNormals() const {
  std::vector<glm::vec3> n(positions_.size(), glm::vec3(0.0f));
  size_t count = positions_.size();
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // Triangles with an index past the last vertex are left out, so this can run on data
    // validate() would refuse.
    if (a >= count || b >= count || c >= count) continue;
    // Clockwise front faces in a left-handed frame: (b-a) x (c-a) points at the viewer.
    glm::vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // The cross product is not normalized: its length is twice the triangle's area, which gives
    // the area weighting. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1).
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (auto& v : n) {
    float len = glm::length(v);
    // Sums near zero, from unused vertices, degenerate triangles or opposite faces that cancel,
    // take the fixed direction instead of a division by almost nothing.
    v = len > 1e-12f ? v / len : glm::vec3(0.0f, 0.0f, -1.0f);
  }
  return n;
}

void MeshData::recalculateNormals() { setNormals(computeNormals()); }

std::string MeshData::validate() const {
  size_t n = positions_.size();
  // An empty stream passes as absent. Three normals on four vertices give "normals has 3 entries
  // for 4 vertices".
  auto stream = [n](const char* what, size_t size) -> std::string {
    if (size == 0 || size == n) return {};
    return log::concat(what, " has ", size, " entries for ", n, " vertices");
  };
  for (auto msg : {stream("normals", normals_.size()), stream("colors", colors_.size()),
                   stream("uvs", uvs_.size()), stream("tangents", tangents_.size()),
                   stream("joints", joints_.size()), stream("weights", weights_.size())})
    if (!msg.empty()) return msg;
  // The stream check lets either one be empty on its own, so joints without weights are caught
  // only here.
  if (joints_.size() != weights_.size()) return "joints and weights differ in length";
  if (indices_.size() % 3 != 0)
    return log::concat("index count ", indices_.size(), " is not a multiple of 3");
  for (size_t i = 0; i < indices_.size(); ++i)
    if (indices_[i] >= n) return log::concat("index ", indices_[i], " at ", i, " is past vertex count ", n);
  return {};
}

}  // namespace eng
