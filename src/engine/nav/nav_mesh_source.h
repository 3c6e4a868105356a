#pragma once
// NavMeshSource: marks its object's geometry for the scene's navigation mesh, as walkable
// ground in one of the walkable areas (terrain, floors, paths) or as an obstacle the mesh
// is cut around (walls, rocks, buildings). The geometry is `mesh` when it is set, otherwise
// the object's own colliders as they are placed (box, sphere, capsule, mesh). Children are
// not included: mark each object that counts.
//
// Read when the mesh is built: at scene load, or at the first query or agent. The mesh is
// baked: moving a source afterwards changes nothing, while enabling or disabling one (or
// activating its object), or changing its fields, rebuilds the mesh at the next query or frame.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/mesh_asset.h"

namespace eng {

class NavGeometry;

enum class NavSourceKind : std::uint8_t { Walkable, Obstacle };

class NavMeshSource final : public Component {
 public:
  const MeshAsset& mesh() const { return mesh_; }
  void mesh(MeshAsset m);
  NavSourceKind kind() const { return kind_; }
  void kind(NavSourceKind k);
  // Walkable area 0..15 (bit i of an area mask; 0 is the default). Ignored for obstacles.
  int area() const { return area_; }
  void area(int a);

  // Appends this source's triangles in world space. False when it has nothing to give
  // (no mesh and no collider); the caller logs.
  bool appendTo(NavGeometry& geometry) const;

  void onEnable() override;
  void onDisable() override;
  static void registerType();

 private:
  void edited();

  MeshAsset mesh_;
  NavSourceKind kind_ = NavSourceKind::Walkable;
  int area_ = 0;
};

}  // namespace eng
