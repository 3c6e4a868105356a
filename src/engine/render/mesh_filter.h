#pragma once
// MeshFilter: which mesh its object shows. Holds a MeshAsset (a generator description, a
// registered mesh or a mesh made in code) that the MeshRenderer on the same object draws.
// Owned by its object. Scene files: {"type": "MeshFilter", "fields": {"mesh": {"mesh": {...}}}}.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh_asset.h"

namespace eng {

class MeshFilter final : public Component {
 public:
  const MeshAsset& mesh() const { return mesh_; }
  void mesh(MeshAsset mesh) { mesh_ = std::move(mesh); }
  // A mesh made in code; later edits to it show (the renderer uploads when its version moves).
  void mesh(std::shared_ptr<const MeshData> data) { mesh_ = MeshAsset(std::move(data)); }
  const std::shared_ptr<const MeshData>& sharedMesh() const { return mesh_.data(); }

  static void registerType();

 private:
  MeshAsset mesh_;
};

}  // namespace eng
