/*
 * Gives a collider the triangles of a mesh asset and rebuilds its shape when the asset is
 * replaced.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/scene/type_registry.h"

namespace eng {

void MeshCollider::mesh(MeshAsset m) {
  mesh_ = std::move(m);
  // Comes after the assignment, because it may read mesh_ back through shapeDesc().
  shapeChanged();
}

ColliderDesc MeshCollider::shapeDesc() const {
  if (!mesh_) return ColliderDesc::mesh({}, {});
  return ColliderDesc::mesh(mesh_->positions(), mesh_->indices());
}

void MeshCollider::registerType() {
  auto b = registerComponent<MeshCollider>("MeshCollider").field("mesh", &MeshCollider::mesh_);
  registerBaseFields(b);
}

FARSHOT_REGISTER(MeshCollider) { MeshCollider::registerType(); }

}  // namespace eng
