/*
 * Keeps a world's navigation mesh and crowd in step with its active scene. Source changes only set
 * a dirty flag; ensureBuilt later gathers the enabled sources into one geometry, hashes it with
 * the settings and takes the mesh from memory, disk or a fresh build, in that order. A different
 * mesh brings a new crowd, to which the agents are attached again with their stop state and
 * requested destination. Each step first passes on moves made by code, then advances the crowd and
 * writes its positions back to the objects.
 */
#include "engine/nav/nav_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/per_world.h"
#include "engine/core/frame_profile.h"

namespace eng {
namespace {

// Meshes built in this run, most recent last: reloading a level (retry, next level and
// back) finds its mesh here without reading the disk.
constexpr std::size_t kMemoryMeshes = 4;
struct MemoryMesh {
  std::uint64_t key;
  NavMesh mesh;
};
std::vector<MemoryMesh>& memoryMeshes() {
  static std::vector<MemoryMesh> meshes;
  return meshes;
}

// A transform more than this (squared) away from where the crowd put it was moved by code.
constexpr float kTeleport2 = 1e-6f;

PerWorld<NavScene>& scenes() {
  static PerWorld<NavScene> s;
  return s;
}

// Yaw is measured from +Z toward +X, so a velocity of (1, 0, 0) asks for 90 degrees. The rotation
// written is yaw alone: pitch and roll are dropped.
void turnToward(Transform& t, glm::vec3 velocity, float maxDegrees) {
  if (velocity.x * velocity.x + velocity.z * velocity.z < 1e-4f || !(maxDegrees > 0.0f)) return;
  const float want = glm::degrees(std::atan2(velocity.x, velocity.z));
  const glm::vec3 f = t.forward();
  const float have = glm::degrees(std::atan2(f.x, f.z));
  // remainder gives the short way round: from 170 to -170 the difference of -340 becomes 20, and
  // with maxDegrees at 5 the object ends at 175.
  float delta = std::remainder(want - have, 360.0f);
  delta = std::clamp(delta, -maxDegrees, maxDegrees);
  t.rotation(glm::angleAxis(glm::radians(have + delta), glm::vec3(0, 1, 0)));
}

}  // namespace

std::filesystem::path& navCacheDirectory() {
  static std::filesystem::path dir = NavMeshCache::defaultDirectory();
  return dir;
}

void clearNavMemoryCache() { memoryMeshes().clear(); }

std::shared_ptr<NavScene> NavScene::current() { return scenes().get(); }
std::shared_ptr<NavScene> NavScene::existing() { return scenes().peek(); }

void NavScene::install(World& world, const std::shared_ptr<NavScene>& self) {
  world.addPhaseHook(FramePhase::SceneLoaded, [self] { self->ensureBuilt(); });
  world.addPhaseHook(FramePhase::AfterUpdate, [self] { self->step(Time::deltaTime()); });
}

// The scene's address is compared too, so making another scene active calls for a rebuild without
// a source reporting anything.
bool NavScene::stale() const { return dirty_ || builtFor_ != &world_.activeScene(); }

const NavMesh& NavScene::mesh() {
  ensureBuilt();
  return mesh_;
}

// A call made while rebuild is running returns at once instead of starting a second build inside
// the first.
void NavScene::ensureBuilt() {
  if (!building_ && stale()) rebuild();
}

NavMesh NavScene::obtain(const NavGeometry& geometry, const NavMeshBuildSettings& settings, std::uint64_t key,
                         NavBuildSource& from) {
  if (geometry.empty()) {
    from = NavBuildSource::Empty;
    return NavMesh();
  }
  auto& memory = memoryMeshes();
  for (auto it = memory.begin(); it != memory.end(); ++it) {
    if (it->key != key) continue;
    // A hit moves to the back because eviction takes the front: with A B C D, a hit on A leaves B
    // C D A, and the next new mesh pushes out B. The entry is moved out first, since erase
    // invalidates the iterator.
    MemoryMesh hit = std::move(*it);
    memory.erase(it);
    memory.push_back(std::move(hit));
    from = NavBuildSource::MemoryCache;
    return memory.back().mesh;
  }
  NavMesh mesh;
  if (const auto& dir = navCacheDirectory(); !dir.empty()) {
    NavMeshCache cache(dir);
    mesh = cache.load(geometry, settings);
    from = cache.lastLoadWasCached() ? NavBuildSource::DiskCache : NavBuildSource::Built;
  } else {
    mesh = NavMesh::build(geometry, settings);
    from = NavBuildSource::Built;
  }
  // A failed build is not kept, so its error shows again on the next load.
  if (mesh.hasVertices()) {
    if (memory.size() >= kMemoryMeshes) memory.erase(memory.begin());
    memory.push_back({key, mesh});
  }
  return mesh;
}

void NavScene::rebuild() {
  building_ = true;
  Scene& scene = world_.activeScene();
  NavGeometry geometry;
  std::size_t given = 0, walkable = 0;
  sources_.clear();
  for (const NavMeshSource* s : scene.findComponents<NavMeshSource>()) {
    if (!s->enabled()) continue;
    // Recorded before appendTo and even when it gives nothing, so that a later edit, such as
    // setting the absent mesh, finds the source included and marks the mesh dirty.
    sources_.emplace_back(s->handleSlot(), s->handleGeneration());
    if (!s->appendTo(geometry)) {
      log::error("NavMeshSource on '", s->sceneObject().path(),
                 "' has no mesh and no collider; it adds nothing");
      continue;
    }
    ++given;
    if (s->kind() == NavSourceKind::Walkable) ++walkable;
  }
  // Obstacles alone make no mesh: not a failure of the build, just a scene nobody walks in.
  if (walkable == 0) geometry = NavGeometry();
  // included() uses a binary search, which needs this order.
  std::sort(sources_.begin(), sources_.end());

  NavMeshBuildSettings settings;
  const auto all = scene.findComponents<NavMeshSettings>();
  if (!all.empty()) settings = all.front()->buildSettings();
  if (all.size() > 1)
    log::error("scene '", scene.name(), "' has ", all.size(), " NavMeshSettings; using the one on '",
               all.front()->sceneObject().path(), "'");

  const std::uint64_t key = NavMeshCache::key(geometry, settings);
  // Both are set before the mesh is obtained and stay set if that fails, so a failing build is not
  // run again at each query while nothing changes.
  builtFor_ = &scene;
  dirty_ = false;
  // The same geometry again (a reload, a source toggled off and on): the mesh and the crowd stay.
  if (info_.source != NavBuildSource::None && key == info_.key) {
    if (info_.source != NavBuildSource::Empty) info_.source = NavBuildSource::MemoryCache;
    building_ = false;
    // An agent whose joining caused this rebuild has no handle yet and gets one here; those
    // already in the crowd keep their place in it.
    for (NavMeshAgent* a : agents_)
      if (!a->id_.valid()) attach(*a);
    return;
  }
  NavBuildSource from = NavBuildSource::None;
  mesh_ = obtain(geometry, settings, key, from);
  info_ = NavBuildInfo{from, key, given, geometry.triangleCount(), mesh_.polygonCount()};
  crowd_.reset();
  // Without vertices there is no crowd: attach then leaves the agents with an invalid handle, and
  // step does not move their objects.
  if (mesh_.hasVertices()) crowd_ = std::make_unique<NavCrowd>(mesh_);
  building_ = false;
  for (NavMeshAgent* a : agents_) attach(*a);
}

bool NavScene::included(const NavMeshSource& s) const {
  return std::binary_search(sources_.begin(), sources_.end(),
                            std::pair(s.handleSlot(), s.handleGeneration()));
}

// Only a difference from what was built counts. Switching a source off sets the flag; switching it
// on again leaves the flag set, and rebuild then finds the same key and keeps the mesh.
void NavScene::sourceChanged(const NavMeshSource& source, bool enabled) {
  if (included(source) != enabled) dirty_ = true;
}

void NavScene::sourceEdited(const NavMeshSource& source) {
  if (included(source)) dirty_ = true;
}

void NavScene::attach(NavMeshAgent& a) {
  a.id_ = AgentId{};
  // Starting from the present position keeps the next step from taking the agent for teleported.
  a.written_ = a.transform().position();
  if (!crowd_) return;
  a.id_ = crowd_->addAgent(a.written_, a.params());
  if (a.stopped_) crowd_->setStopped(a.id_, true);
  if (a.requested_) crowd_->setDestination(a.id_, *a.requested_);
}

void NavScene::addAgent(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  // Listed before the rebuild, which attaches just the agents it finds in the list.
  agents_.push_back(&agent);
  if (stale() && !building_)
    rebuild();  // attaches every agent, this one included
  else
    attach(agent);
}

// The list holds raw pointers, so an agent has to leave it before it is destroyed.
void NavScene::removeAgent(NavMeshAgent& agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
  if (crowd_ && agent.id_.valid() && crowd_->contains(agent.id_)) crowd_->removeAgent(agent.id_);
  agent.id_ = AgentId{};
}

void NavScene::step(float dt) {
  // With no agents a dirty mesh is left alone until a query asks for it.
  if (agents_.empty()) return;
  FrameProfile::Scope profile(FrameSection::Navigation);
  ensureBuilt();
  if (!crowd_) return;
  for (NavMeshAgent* a : agents_) {
    if (!a->id_.valid()) continue;
    const glm::vec3 p = a->transform().position();
    const glm::vec3 d = p - a->written_;
    // The limit is 0.001 units: a move of 0.002 squares to 4e-6 and warps the agent, one of 0.0005
    // squares to 2.5e-7 and is ignored.
    if (glm::dot(d, d) <= kTeleport2) continue;
    crowd_->warp(a->id_, p);
    if (a->requested_) crowd_->setDestination(a->id_, *a->requested_);
    a->written_ = p;
  }
  crowd_->update(dt);
  // With a dt of zero, teleports have still reached the crowd, but no object is moved or turned.
  if (!(dt > 0.0f)) return;
  for (NavMeshAgent* a : agents_) {
    if (!a->id_.valid() || !crowd_->isOnNavMesh(a->id_)) continue;
    Transform& t = a->transform();
    t.position(crowd_->position(a->id_));
    a->written_ = t.position();  // read back: a scaled parent rounds it
    if (a->updateRotation_) turnToward(t, crowd_->velocity(a->id_), a->angularSpeed_ * dt);
  }
}

}  // namespace eng
