#pragma once
// ShootingRedDot: a scope (red dot) of the arsenal, on its item template object. The rig
// copies the equipped scope onto its live gun's mount. While the gun is down or rising the
// gun camera draws the scope model, and the lens shows the main camera's picture mapped so
// that it shows exactly what lies behind it (the mapping is recomputed every frame). The
// scope and everything placed under it sit on the gun camera's layer (8). Drawing:
// src/shooter/shooting_red_dot_lens.cpp.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "profile/shooting_item.h"
#include "profile/shooting_property_value.h"

namespace eng {
class Camera;
class MeshData;
class MeshFilter;
class MeshRenderer;
}  // namespace eng

namespace farshot {

// The pattern etched in the sight's glass; the scope overlay draws the matching picture.
enum class ReticleKind { Duplex, MilDot, Dot };

std::string_view reticleKindName(ReticleKind kind);

class ShootingRedDot : public ShootingItem {
 public:
  // A flat mesh in its local x-z plane whose material shows the main camera's picture.
  eng::Ref<eng::MeshRenderer> lens;
  // The lens mask; its object carries the tween runtime played while the scope rises.
  eng::Ref<eng::MeshRenderer> lensMast;
  eng::Ref<eng::Camera> gunCamera;  // taken from the rig when first active
  ShootingPropertyValue zoom;       // value 0..100: the magnification of an aim
  ReticleKind reticle = ReticleKind::Duplex;
  eng::Ref<eng::MeshFilter> meshFilter;
  std::vector<glm::vec2> uvs;  // the lens mesh's coordinates as authored
  glm::vec3 upLeftPoint{0};    // lens corners in lens space
  glm::vec3 upRightPoint{0};
  glm::vec3 downLeftPoint{0};
  float m_uSize = 0;  // lens width as a share of the view width
  float m_vSize = 0;  // lens height as a share of the view height

  float uSize() const { return m_uSize; }
  float vSize() const { return m_vSize; }

  void onStart() override;
  void update() override;
  void lateUpdate() override;
  void onChildrenChanged() override;

 private:
  // The lens's own copy of its mesh (the authored one may be shared with other objects).
  std::shared_ptr<eng::MeshData> lensMesh_;
};

}  // namespace farshot
