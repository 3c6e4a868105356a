// NavMesh bytes: a small header (magic, format and Detour versions, the build settings,
// a checksum) followed by the Detour tile. Local, native-endian: a cache, not an
// interchange format.
#include <cstring>

#include "engine/core/log.h"
#include "engine/nav/content_hash.h"
#include "engine/nav/nav_mesh_impl.h"

namespace eng {
namespace {

constexpr char kMagic[4] = {'F', 'S', 'N', 'M'};
// deserialize() accepts this number only, so a change to BlobHeader or to the order of the packed
// floats needs a new one.
constexpr std::uint32_t kFormatVersion = 1;

constexpr int kSettingFloats = 12;

// No padding anywhere, so the bytes of equal meshes are equal.
struct BlobHeader {
  char magic[4];
  std::uint32_t format;
  std::uint32_t detourVersion;
  std::uint32_t tileSize;
  std::uint64_t tileHash;
  float settings[kSettingFloats];
  std::uint32_t partition;
  std::uint32_t reserved;
};
// Four 4-byte fields put tileHash at offset 16, already 8-aligned, and the header reaches 24.
// Twelve floats add 48, and partition with reserved add 8, for 80 bytes. Without reserved the
// fields would end at 76 and the compiler would pad to 80 with unset bytes.
static_assert(sizeof(BlobHeader) == 24 + 4 * kSettingFloats + 8);

// The float order is part of the format and must match unpackSettings() entry for entry; swapping
// two in one place would exchange settings silently.
void packSettings(const NavMeshBuildSettings& s, BlobHeader& h) {
  const float f[kSettingFloats] = {
      s.agentRadius,   s.agentHeight,  s.agentMaxClimb,        s.agentMaxSlope,
      s.cellSize,      s.cellHeight,   s.regionMinSize,        s.regionMergeSize,
      s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError};
  std::memcpy(h.settings, f, sizeof f);
  h.partition = static_cast<std::uint32_t>(s.partition);
}

NavMeshBuildSettings unpackSettings(const BlobHeader& h) {
  NavMeshBuildSettings s;
  float* f[kSettingFloats] = {
      &s.agentRadius,   &s.agentHeight,  &s.agentMaxClimb,        &s.agentMaxSlope,
      &s.cellSize,      &s.cellHeight,   &s.regionMinSize,        &s.regionMergeSize,
      &s.edgeMaxLength, &s.edgeMaxError, &s.detailSampleDistance, &s.detailSampleMaxError};
  for (int i = 0; i < kSettingFloats; ++i) *f[i] = h.settings[i];
  // Any stored number other than 1 reads as Watershed, without an error.
  s.partition = h.partition == 1 ? NavPartition::Monotone : NavPartition::Watershed;
  return s;
}

// Rounds up to a multiple of four: 5 gives 8, 8 stays 8.
constexpr int align4(int x) { return (x + 3) & ~3; }

bool bad(const char* why) {
  log::error("navmesh data rejected: ", why);
  return false;
}

std::optional<NavMesh> rejected(const char* why) {
  bad(why);
  return std::nullopt;
}

}  // namespace

// Checks a tile in stages, each relying on the one before: header, counts, total size, then every
// index stored in the polygons, detail triangles and tree. Logs the first problem and returns
// false, so callers need not log again.
bool validateNavTile(std::span<const std::uint8_t> tile) {
  if (tile.size() < sizeof(dtMeshHeader)) return bad("tile shorter than its header");
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return bad("not a Detour tile of this version");
  const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return bad("tile counts out of range");
  // The loop below reads details[i] with a polygon's index, which needs exactly one detail mesh
  // per polygon.
  if (h.detailMeshCount != h.polyCount || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
    return bad("tile layout is not one we build");
  // The same layout dtCreateNavMeshData writes.
  const long long expected =
      static_cast<long long>(align4(sizeof(dtMeshHeader))) + align4(int(sizeof(float)) * 3 * h.vertCount) +
      align4(int(sizeof(dtPoly)) * h.polyCount) + align4(int(sizeof(dtLink)) * h.maxLinkCount) +
      align4(int(sizeof(dtPolyDetail)) * h.detailMeshCount) +
      align4(int(sizeof(float)) * 3 * h.detailVertCount) + align4(4 * h.detailTriCount) +
      align4(int(sizeof(dtBVNode)) * h.bvNodeCount);
  // Once the size agrees with the counts, the copies below cannot run past the end of the span.
  if (expected != static_cast<long long>(tile.size())) return bad("tile size does not match its counts");

  const std::uint8_t* p =
      tile.data() + align4(sizeof(dtMeshHeader)) + align4(int(sizeof(float)) * 3 * h.vertCount);
  // Copied into typed vectors because the span's bytes need not be aligned for these structs.
  std::vector<dtPoly> polys(static_cast<std::size_t>(h.polyCount));
  std::memcpy(polys.data(), p, sizeof(dtPoly) * polys.size());
  p += align4(int(sizeof(dtPoly)) * h.polyCount) + align4(int(sizeof(dtLink)) * h.maxLinkCount);
  std::vector<dtPolyDetail> details(static_cast<std::size_t>(h.detailMeshCount));
  std::memcpy(details.data(), p, sizeof(dtPolyDetail) * details.size());
  p += align4(int(sizeof(dtPolyDetail)) * h.detailMeshCount) +
       align4(int(sizeof(float)) * 3 * h.detailVertCount);
  const std::uint8_t* tris = p;
  p += align4(4 * h.detailTriCount);
  std::vector<dtBVNode> nodes(static_cast<std::size_t>(h.bvNodeCount));
  std::memcpy(nodes.data(), p, sizeof(dtBVNode) * nodes.size());

  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return bad("polygon vertex count");
    for (int k = 0; k < poly.vertCount; ++k) {
      if (poly.verts[k] >= h.vertCount) return bad("polygon vertex index");
      const unsigned short nei = poly.neis[k];
      // Neighbours are stored as index + 1, with 0 for none. With 5 polygons, 5 names polygon 4
      // and passes, while 6 would name polygon 5 and is refused.
      if (!(nei & DT_EXT_LINK) && nei != 0 && nei - 1 >= h.polyCount) return bad("polygon neighbour index");
    }
    const dtPolyDetail& d = details[i];
    // Widened before adding, since a large 32-bit base plus its count could wrap round to a small
    // number and pass.
    if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
        static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount)
      return bad("detail mesh range");
    for (int j = 0; j < d.triCount; ++j)
      for (int k = 0; k < 3; ++k)
        if (tris[(d.triBase + j) * 4 + k] >= poly.vertCount + d.vertCount)
          return bad("detail triangle index");
  }
  for (const dtBVNode& n : nodes)
    if (n.i >= 0 ? n.i >= h.polyCount : -n.i > h.bvNodeCount) return bad("bounding-volume tree index");
  return true;
}

std::vector<std::uint8_t> NavMesh::serialize() const {
  // Zeroed so that reserved has a fixed value and equal meshes give equal bytes.
  BlobHeader h{};
  std::memcpy(h.magic, kMagic, 4);
  h.format = kFormatVersion;
  h.detourVersion = DT_NAVMESH_VERSION;
  packSettings(settings(), h);
  // An empty mesh is written as a header alone, with tileSize 0, and reads back as a valid empty
  // mesh.
  const std::vector<std::uint8_t>* tile = impl_ && hasVertices() ? &impl_->tile : nullptr;
  h.tileSize = tile ? static_cast<std::uint32_t>(tile->size()) : 0;
  h.tileHash = tile ? contentHash(tile->data(), tile->size()) : contentHash(nullptr, 0);
  std::vector<std::uint8_t> out(sizeof h + h.tileSize);
  std::memcpy(out.data(), &h, sizeof h);
  if (tile) std::memcpy(out.data() + sizeof h, tile->data(), tile->size());
  return out;
}

// The order matters: length before the header is copied, magic and versions before its other
// fields are believed, exact size before the tile is hashed. An empty optional means rejected,
// which differs from an accepted mesh with no tile.
std::optional<NavMesh> NavMesh::deserialize(std::span<const std::uint8_t> bytes) {
  BlobHeader h;
  if (bytes.size() < sizeof h) return rejected("shorter than its header");
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, 4) != 0) return rejected("not navmesh data");
  if (h.format != kFormatVersion || h.detourVersion != DT_NAVMESH_VERSION)
    return rejected("written by another version");
  if (bytes.size() != sizeof h + h.tileSize) return rejected("truncated or padded");
  const auto tile = bytes.subspan(sizeof h);
  if (contentHash(tile.data(), tile.size()) != h.tileHash) return rejected("checksum mismatch");

  auto impl = std::make_shared<Impl>();
  impl->settings = unpackSettings(h).sanitized();
  if (!tile.empty()) {
    // A matching checksum shows the bytes are as written, not that their indices are in range, so
    // the structure is checked before Detour gets them.
    if (!validateNavTile(tile)) return std::nullopt;
    if (!impl->init(std::vector<std::uint8_t>(tile.begin(), tile.end()))) return std::nullopt;
  }
  return NavMesh(std::move(impl));
}

}  // namespace eng
