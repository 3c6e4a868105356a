#pragma once
// MeshCollider: a triangle mesh (a MeshAsset, usually the same one the object draws), hit on
// either face, stretched and turned with its object. A collider without a mesh or without a
// valid triangle logs once and is never hit. See collider.h for when it is in the ray casts.
#include "engine/physics/collider.h"
#include "engine/render/mesh_asset.h"

namespace eng {

class MeshCollider final : public Collider {
 public:
  const MeshAsset& mesh() const { return mesh_; }
  void mesh(MeshAsset m);

  ColliderDesc shapeDesc() const override;
  static void registerType();

 private:
  MeshAsset mesh_;
};

}  // namespace eng
