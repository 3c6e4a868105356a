#pragma once
// RoundTargetRenderer: draws the face of a round ShootingTarget as one procedural mesh:
// a coloured band per ring and the ring values as small quads cut from a digit atlas, all
// in one material. It sits on a child object of the target aligned with it (zero local
// placement, unit scale); the face lies in the local x-y plane, seen from -z. The mesh is
// rebuilt completely when the renderer first runs and whenever the target asks (RestMesh);
// never per frame.
//
// Atlas layout: bands sample u 0..0.3, v 0 (inner edge) .. 1 (outer edge); digits fill
// u 0.5..1 in 4 columns x 8 rows of 0.125 cells, number n at column (n-1) mod 4, row
// (n-1) / 4 from v = 0 up. The material multiplies texture and vertex colour.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_data.h"

namespace eng {
class MeshFilter;
class MeshRenderer;
}  // namespace eng

namespace farshot {

class ShootingTarget;

class RoundTargetRenderer : public eng::Component {
 public:
  // Labels sit this far towards the viewer (-z) so they draw over their band.
  static constexpr float kLabelLift = 0.001f;

  eng::Ref<eng::MeshRenderer> meshRenderer;  // draws the face; added when missing
  eng::Ref<eng::MeshFilter> meshFilter;      // holds the face mesh; added when missing
  eng::Ref<ShootingTarget> shootingTarget;   // kept with the scene data

  // Rebuilds the mesh from the target (nothing at all for none), hands it to the mesh
  // holder and gives the renderer the target's roundMaterial.
  void RestMesh(ShootingTarget* setTarget);
  // The generated face; one mesh object, reused by every rebuild.
  const std::shared_ptr<eng::MeshData>& mesh() const { return mesh_; }

  // Atlas corners of a number: top-left, top-right, bottom-left, bottom-right. Values
  // outside 1..32 land outside the digit region; nothing checks them.
  static std::vector<glm::vec2> GetNumberUvs(int score);
  // endPoint turned about startPoint by v * 360 * t degrees counter-clockwise, z = 0.
  static glm::vec3 GetCircularPointAtTime(glm::vec2 startPoint, glm::vec2 endPoint, float v, float t);
  // The whole face of `target` into `mesh` (cleared first): bands, then labels.
  static void BuildFace(const ShootingTarget& target, eng::MeshData& mesh);

  void onStart() override;

 private:
  std::shared_ptr<eng::MeshData> mesh_;
};

}  // namespace farshot
