/*
 * Turns an object's mesh or colliders into world-space triangles tagged with a navigation area,
 * and tells the world's NavScene when that input changes. NavScene::rebuild calls appendTo on the
 * enabled sources; the setters and enable hooks just report back, so the cost of a change waits
 * until the mesh is needed. Without a NavScene there is nothing to report, because a new one
 * starts dirty and gathers the sources at its first build.
 */
#include "engine/nav/nav_mesh_source.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_generators.h"
#include "engine/scene/type_registry.h"

namespace eng {
namespace {

// Round shapes are given to Recast as coarse meshes: a voxel is a quarter unit across, so
// more facets would change nothing.
constexpr int kRoundSegments = 12;
constexpr int kRoundRings = 6;

void addMesh(NavGeometry& g, const MeshData& mesh, std::uint8_t area, const glm::mat4& world) {
  g.addTriangles(mesh.positions(), mesh.indices(), area, world);
}

bool addCollider(NavGeometry& g, const Collider& c, std::uint8_t area, const glm::mat4& objectWorld) {
  const glm::mat4 world = objectWorld * c.shapeFrame();
  const ColliderDesc d = c.shapeDesc();
  // The sphere and capsule generators take no centre, so it goes into the matrix; addBox takes the
  // centre itself and gets the plain one.
  const glm::mat4 centred = glm::translate(world, d.center);
  switch (d.kind) {
    case ColliderKind::Box:
      g.addBox(world, d.size, d.center, area);
      return true;
    case ColliderKind::Sphere:
      addMesh(g, meshgen::sphere(d.radius, kRoundSegments, kRoundRings), area, centred);
      return true;
    case ColliderKind::Capsule:
      addMesh(g, meshgen::capsule(d.radius, d.height, kRoundSegments, kRoundRings / 2), area, centred);
      return true;
    case ColliderKind::Mesh:
      if (d.indices.size() < 3) return false;
      g.addTriangles(d.vertices, d.indices, area, world);
      return true;
  }
  return false;
}

}  // namespace

bool NavMeshSource::appendTo(NavGeometry& geometry) const {
  // Obstacles keep this value whatever area_ holds. A walkable area of -1 is logged and becomes
  // the default, where the bare cast would have made it 255.
  std::uint8_t area = kNavNotWalkable;
  if (kind_ == NavSourceKind::Walkable) {
    if (area_ < 0 || area_ > kNavMaxArea) {
      log::error("NavMeshSource on '", sceneObject().path(), "': area ", area_, " is outside 0..",
                 int{kNavMaxArea}, "; using 0");
      area = kNavDefaultArea;
    } else {
      area = static_cast<std::uint8_t>(area_);
    }
  }
  const glm::mat4 world = transform().localToWorldMatrix();
  // A set mesh replaces the colliders even when it has no triangles; the result is then false and
  // they are not tried.
  if (mesh_) {
    addMesh(geometry, *mesh_, area, world);
    return mesh_->triangleCount() > 0;
  }
  bool any = false;
  // addCollider stands left of the || so that it runs for each enabled collider; the other way
  // round, the first success would skip the rest.
  for (const Collider* c : sceneObject().getComponents<Collider>())
    if (c->enabled()) any = addCollider(geometry, *c, area, world) || any;
  return any;
}

void NavMeshSource::mesh(MeshAsset m) {
  mesh_ = std::move(m);
  edited();
}

void NavMeshSource::kind(NavSourceKind k) {
  kind_ = k;
  edited();
}

void NavMeshSource::area(int a) {
  area_ = a;
  edited();
}

// NavScene ignores the edit unless its last build recorded this source, so changing a disabled one
// costs no rebuild.
void NavMeshSource::edited() {
  if (auto nav = NavScene::existing()) nav->sourceEdited(*this);
}

void NavMeshSource::onEnable() {
  if (auto nav = NavScene::existing()) nav->sourceChanged(*this, true);
}

void NavMeshSource::onDisable() {
  if (auto nav = NavScene::existing()) nav->sourceChanged(*this, false);
}

void NavMeshSource::registerType() {
  registerComponent<NavMeshSource>("NavMeshSource")
      .field("mesh", &NavMeshSource::mesh_)
      .field("kind", &NavMeshSource::kind_)
      .field("area", &NavMeshSource::area_);
}

FARSHOT_REGISTER(NavMeshSource) {
  registerEnum<NavSourceKind>({{"Walkable", NavSourceKind::Walkable}, {"Obstacle", NavSourceKind::Obstacle}});
  NavMeshSource::registerType();
}

}  // namespace eng
