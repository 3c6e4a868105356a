/*
 * Answers ray casts and debug views from the current world's physics scene. Casts make the scene
 * if there is none, while the count and the debug calls only use one that exists. Whatever depends
 * on placement calls sync() before reading the world, and ids from the world are turned back into
 * components through colliderOf().
 */
#include "engine/physics/physics.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/core/frame_profile.h"

namespace eng {

void Physics::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                         std::vector<PhysicsHit>& out) {
  FrameProfile::Scope profile(FrameSection::Physics);
  out.clear();
  auto scene = PhysicsScene::current();
  if (!scene) return;
  scene->sync();
  // This buffer belongs to the scene and is reused by the next cast, so no other cast may run
  // while the loop below reads it.
  std::vector<RaycastHit>& hits = scene->scratch();
  scene->world().raycastAll(origin, direction, maxDistance, layerMask, hits);
  out.reserve(hits.size());
  for (const RaycastHit& h : hits) {
    Collider* c = scene->colliderOf(h.collider);
    if (!c) continue;
    out.push_back(
        PhysicsHit{h.point, h.normal, h.distance, Ref<Collider>(c), Ref<SceneObject>(&c->sceneObject())});
  }
}

std::vector<PhysicsHit> Physics::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) {
  std::vector<PhysicsHit> out;
  raycastAll(origin, direction, maxDistance, layerMask, out);
  return out;
}

std::optional<PhysicsHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
  // Collects every hit and takes the first, so it relies on the nearest-first order and costs as
  // much as a full cast.
  auto hits = raycastAll(origin, direction, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::size_t Physics::colliderCount() {
  auto scene = PhysicsScene::existing();
  // No sync() here, since the count does not depend on placement.
  return scene ? scene->world().size() : 0;
}

void Physics::forEachShape(const std::function<void(const ColliderShapeView&, Collider*)>& visit) {
  auto scene = PhysicsScene::existing();
  if (!scene) return;
  scene->sync();
  scene->world().forEachShape([&](const ColliderShapeView& v) { visit(v, scene->colliderOf(v.id)); });
}

void Physics::appendDebugLines(std::vector<DebugSegment>& out, int circleSegments) {
  auto scene = PhysicsScene::existing();
  if (!scene) return;
  scene->sync();
  appendColliderDebugLines(scene->world(), out, circleSegments);
}

}  // namespace eng
