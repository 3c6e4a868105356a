/*
 * Registers the scope component, its reticle kinds and its fields with the engine by name, and
 * turns a reticle kind back into its name.
 */
#include "shooter/shooting_red_dot.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/enum_names.h"

namespace farshot {

std::string_view reticleKindName(ReticleKind kind) {
  switch (kind) {
    case ReticleKind::Duplex:
      return "Duplex";
    case ReticleKind::MilDot:
      return "MilDot";
    case ReticleKind::Dot:
      return "Dot";
  }
  // A value outside the enum, such as one cast from a bad number, falls back to the default
  // reticle.
  return "Duplex";
}

FARSHOT_REGISTER(ShootingRedDot) {
  // Keep these names in step with reticleKindName, which spells them out separately.
  eng::registerEnum<ReticleKind>(
      {{"Duplex", ReticleKind::Duplex}, {"MilDot", ReticleKind::MilDot}, {"Dot", ReticleKind::Dot}});
  auto type = eng::registerComponent<ShootingRedDot>("ShootingRedDot");
  addShootingItemFields(type);
  // lensMesh_ is not listed, being the scope's own working copy.
  type.field("lens", &ShootingRedDot::lens)
      .field("lensMast", &ShootingRedDot::lensMast)
      .field("gunCamera", &ShootingRedDot::gunCamera)
      .field("zoom", &ShootingRedDot::zoom)
      .field("reticle", &ShootingRedDot::reticle)
      .field("meshFilter", &ShootingRedDot::meshFilter)
      .field("uvs", &ShootingRedDot::uvs)
      .field("upLeftPoint", &ShootingRedDot::upLeftPoint)
      .field("upRightPoint", &ShootingRedDot::upRightPoint)
      .field("downLeftPoint", &ShootingRedDot::downLeftPoint)
      .field("m_uSize", &ShootingRedDot::m_uSize)
      .field("m_vSize", &ShootingRedDot::m_vSize);
}

}  // namespace farshot
