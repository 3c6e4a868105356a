/*
 * Builds the face of a round target as one mesh and puts it on the object's mesh components.
 * RestMesh is the way in, from onStart or from the target: it finds or adds the components, then
 * has BuildFace refill the mesh. BuildFace collects bands and then labels in a FaceLists and moves
 * the lists into the mesh. The bands come from points turned about the centre, the labels from
 * axis-aligned quads with atlas corners.
 */
#include "targets/round_target_renderer.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_registry.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

constexpr float kDegToRad = 0.017453292f;

// The four streams of the face as it grows; indices refer to positions already added.
struct FaceLists {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> triangles;
  std::vector<eng::Color> colors;

  std::uint32_t count() const { return static_cast<std::uint32_t>(vertices.size()); }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    triangles.insert(triangles.end(), {a, b, c});
  }
  void colour(const eng::Color& c, int times) {
    colors.insert(colors.end(), static_cast<std::size_t>(times), c);
  }
};

void addBands(const ShootingTarget& target, FaceLists& f) {
  const int n = target.ringCount();
  const int S = target.sampling;
  const float R = target.targetRadius;
  const float V = target.roundValue;
  for (int i = 0; i < S; ++i) {
    // A partial face leaves out its last segment so it never closes back on its start.
    if (V < 1 && i + 1 >= S) break;
    const float t0 = static_cast<float>(i) / static_cast<float>(S);
    // The last segment of a full face ends at 0 instead of 1, so its end points equal the first
    // segment's start exactly and rounding leaves no seam.
    const float t1 = i + 1 < S ? static_cast<float>(i + 1) / static_cast<float>(S) : 0.0f;
    for (int j = 0; j < n; ++j) {
      const glm::vec2 centre(0, 0);
      const glm::vec2 outer(0, R * static_cast<float>(j + 1) / static_cast<float>(n));
      const glm::vec2 inner(0, R * static_cast<float>(j) / static_cast<float>(n));
      // A and B lie on the outer edge, C and D on the inner edge; A and C are at the segment's
      // start, B and D at its end.
      const glm::vec3 A = RoundTargetRenderer::GetCircularPointAtTime(centre, outer, V, t0);
      const glm::vec3 B = RoundTargetRenderer::GetCircularPointAtTime(centre, outer, V, t1);
      const glm::vec3 C = RoundTargetRenderer::GetCircularPointAtTime(centre, inner, V, t0);
      const glm::vec3 D = RoundTargetRenderer::GetCircularPointAtTime(centre, inner, V, t1);
      const eng::Color& color = target.ringDatas[static_cast<std::size_t>(j)].color;
      f.vertices.push_back(A);
      f.vertices.push_back(B);
      // The innermost band has inner radius 0, where C and D would coincide, so it is a single
      // triangle to the centre.
      if (j == 0) {
        f.vertices.push_back(glm::vec3(0));
        f.colour(color, 3);
        f.uvs.insert(f.uvs.end(), {{0, 1}, {0.3f, 1}, {0.15f, 0}});
        const std::uint32_t c = f.count();
        f.triangle(c - 1, c - 2, c - 3);  // centre, B, A
      } else {
        f.vertices.push_back(C);
        f.vertices.push_back(D);
        f.colour(color, 4);
        f.uvs.insert(f.uvs.end(), {{0, 1}, {0.3f, 1}, {0, 0}, {0.3f, 0}});
        const std::uint32_t c = f.count();
        f.triangle(c - 2, c - 3, c - 4);  // C, B, A
        f.triangle(c - 1, c - 3, c - 2);  // D, B, C
      }
    }
  }
}

// Corners must come in the order GetNumberUvs returns, as seen by someone reading the number:
// top-left, top-right, bottom-left, bottom-right. Another order would mirror or turn the digit, or
// flip the winding that labels share with the bands.
void addLabel(const std::array<glm::vec2, 4>& corners, const ShootingTarget::RingData& ring, FaceLists& f) {
  for (const glm::vec2& c : corners) f.vertices.emplace_back(c.x, c.y, -RoundTargetRenderer::kLabelLift);
  const std::vector<glm::vec2> uvs = RoundTargetRenderer::GetNumberUvs(ring.ring);
  f.uvs.insert(f.uvs.end(), uvs.begin(), uvs.end());
  f.colour(ring.fontColor, 4);
  const std::uint32_t c = f.count();
  f.triangle(c - 4, c - 3, c - 2);
  f.triangle(c - 2, c - 3, c - 1);
}

void addLabels(const ShootingTarget& target, FaceLists& f) {
  const int n = target.ringCount();
  const float w = target.targetRadius / static_cast<float>(n);
  for (int j = 0; j < n; ++j) {
    const ShootingTarget::RingData& ring = target.ringDatas[static_cast<std::size_t>(j)];
    if (!ring.showRing) continue;
    const float inner = static_cast<float>(j) * w;
    const float outer = static_cast<float>(j + 1) * w;
    // h is half the label's side, so a fontSize of 1 fills the band's width. With radius 0.5 and
    // 10 rings, j = 2 spans 0.10 to 0.15, giving h = 0.025 and m = 0.125.
    const float h = (outer - inner) * 0.5f * target.fontSize;
    const float m = inner + (outer - inner) * 0.5f;
    // The centre band has room for one number in the middle instead of four around it.
    if (j == 0) {
      addLabel({{{-h, h}, {h, h}, {-h, -h}, {h, -h}}}, ring, f);
      continue;
    }
    // Top, left, right, bottom: each number reads with its top away from the centre.
    addLabel({{{-h, m + h}, {h, m + h}, {-h, m - h}, {h, m - h}}}, ring, f);
    addLabel({{{-m - h, -h}, {-m - h, h}, {-m + h, -h}, {-m + h, h}}}, ring, f);
    addLabel({{{m + h, h}, {m + h, -h}, {m - h, h}, {m - h, -h}}}, ring, f);
    addLabel({{{h, -m - h}, {-h, -m - h}, {h, -m + h}, {-h, -m + h}}}, ring, f);
  }
}

}  // namespace

std::vector<glm::vec2> RoundTargetRenderer::GetNumberUvs(int score) {
  // Row and column count from 1. A 7 gives row 2, column 3, so u 0.75 to 0.875 and v 0.125 to
  // 0.25; an 8 stays in row 2, at column 4, because ceil(2.0) is 2.
  const float row = std::ceil(static_cast<float>(score) * 0.25f);
  const float col = static_cast<float>(score) - (row - 1) * 4;
  const float left = (col - 1) * 0.125f + 0.5f;
  const float right = col * 0.125f + 0.5f;
  const float bottom = (row - 1) * 0.125f;
  const float top = row * 0.125f;
  return {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
}

glm::vec3 RoundTargetRenderer::GetCircularPointAtTime(glm::vec2 startPoint, glm::vec2 endPoint, float v,
                                                      float t) {
  // v is the share of the full circle and t the position along that share: v = 0.75 and t = 0.5
  // turn the point by 135 degrees.
  const float theta = v * 360.0f * t * kDegToRad;
  const float dx = endPoint.x - startPoint.x;
  const float dy = endPoint.y - startPoint.y;
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  return {startPoint.x + dx * c - dy * s, startPoint.y + dx * s + dy * c, 0};
}

void RoundTargetRenderer::BuildFace(const ShootingTarget& target, eng::MeshData& mesh) {
  FaceLists f;
  addBands(target, f);
  addLabels(target, f);
  mesh.clear();
  mesh.setPositions(std::move(f.vertices));
  mesh.setColors(std::move(f.colors));
  mesh.setIndices(std::move(f.triangles));
  mesh.setUvs(std::move(f.uvs));
}

void RoundTargetRenderer::RestMesh(ShootingTarget* setTarget) {
  if (!setTarget) return;
  shootingTarget = setTarget;
  // A reference set in the scene wins, then a component already on this object; one is added only
  // when both are absent.
  if (!meshFilter) {
    meshFilter = getComponent<eng::MeshFilter>();
    if (!meshFilter) meshFilter = &sceneObject().addComponent<eng::MeshFilter>();
  }
  if (!meshRenderer) {
    meshRenderer = getComponent<eng::MeshRenderer>();
    if (!meshRenderer) meshRenderer = &sceneObject().addComponent<eng::MeshRenderer>();
  }
  // Created once and refilled after that, so holders of the pointer from mesh() see every rebuild.
  if (!mesh_) {
    mesh_ = std::make_shared<eng::MeshData>();
    mesh_->setName("RoundTargetFace");
  }
  BuildFace(*setTarget, *mesh_);
  // The holder keeps a read-only view; this renderer owns the mesh and edits it in place.
  if (meshFilter->sharedMesh() != mesh_) meshFilter->mesh(std::shared_ptr<const eng::MeshData>(mesh_));
  // Set again on every rebuild, so a changed roundMaterial or a different target takes effect.
  meshRenderer->materialName(setTarget->roundMaterial);
}

// Without a target from the scene data this does nothing, and the face waits for a RestMesh call.
void RoundTargetRenderer::onStart() { RestMesh(shootingTarget.get()); }

// mesh_ is not a registered field; the face is generated again in onStart.
FARSHOT_REGISTER(RoundTargetRenderer) {
  eng::registerComponent<RoundTargetRenderer>("RoundTargetRenderer")
      .field("meshRenderer", &RoundTargetRenderer::meshRenderer)
      .field("meshFilter", &RoundTargetRenderer::meshFilter)
      .field("shootingTarget", &RoundTargetRenderer::shootingTarget);
}

}  // namespace farshot
