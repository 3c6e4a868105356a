// The web build's navigation: Recast/Detour is not part of it (docs/web.md), so every mesh is
// the empty one and every agent is one placed off the mesh, as the headers describe them:
// queries answer none and agents stay where they are put. The game does not offer the modes
// that need navigation there (Navigation::available()).
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace eng {

// Keeps just the build settings, so that settings() can hand back what build() was given.
struct NavMesh::Impl {
  NavMeshBuildSettings settings;
};

NavMesh::NavMesh() = default;
NavMesh::NavMesh(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

bool NavMesh::available() { return false; }

NavMesh NavMesh::build(const NavGeometry&, const NavMeshBuildSettings& settings) {
  static bool said = false;
  // Logged on the first build only; later builds in the same run stay quiet.
  if (!said) log::info("navmesh: this build has no navigation library; the mesh stays empty");
  said = true;
  return NavMesh(std::make_shared<Impl>(Impl{settings}));
}

bool NavMesh::hasVertices() const { return false; }
int NavMesh::polygonCount() const { return 0; }
// A default-constructed mesh has no Impl, so it answers with shared defaults. They are static
// because a reference is returned and must outlive the call.
const NavMeshBuildSettings& NavMesh::settings() const {
  static const NavMeshBuildSettings defaults;
  return impl_ ? impl_->settings : defaults;
}
std::optional<glm::vec3> NavMesh::samplePosition(glm::vec3, float, std::uint32_t) const { return std::nullopt; }
std::vector<glm::vec3> NavMesh::findPath(glm::vec3, glm::vec3, std::uint32_t) const { return {}; }
std::vector<glm::vec3> NavMesh::debugTriangles() const { return {}; }
std::vector<std::uint8_t> NavMesh::serialize() const { return {}; }
// Refuses whatever bytes it gets, including the empty result of serialize(), so a caller must
// handle having no mesh.
std::optional<NavMesh> NavMesh::deserialize(std::span<const std::uint8_t>) { return std::nullopt; }

struct NavCrowd::Impl {
  struct Agent {
    std::uint32_t generation = 0;
    glm::vec3 position{0.0f};
    AgentParams params;
    bool stopped = false;
  };
  std::map<std::uint32_t, Agent> agents;
  std::uint32_t nextSlot = 1;
  std::uint32_t nextGeneration = 1;

  // Both slot and generation must match, so an id that was removed or never handed out gives null.
  // The setters then do nothing and the getters fall back to a default.
  const Agent* find(AgentId id) const {
    const auto it = agents.find(id.slot);
    return it != agents.end() && it->second.generation == id.generation ? &it->second : nullptr;
  }
  // The const_cast is sound because this overload runs only on a non-const Impl, whose agents are
  // not const either.
  Agent* find(AgentId id) { return const_cast<Agent*>(static_cast<const Impl*>(this)->find(id)); }
};

// The second argument is ignored: no limit on agents is stored or enforced.
NavCrowd::NavCrowd(NavMesh mesh, int) : mesh_(std::move(mesh)), impl_(std::make_unique<Impl>()) {}
NavCrowd::~NavCrowd() = default;

AgentId NavCrowd::addAgent(glm::vec3 position, const AgentParams& params) {
  // Both counters start at 1 and only go up, so a removed slot is not handed out again: after
  // adding two agents and removing the first, the next one gets slot 3, generation 3.
  const AgentId id{impl_->nextSlot++, impl_->nextGeneration++};
  impl_->agents[id.slot] = Impl::Agent{id.generation, position, params, false};
  return id;
}
bool NavCrowd::removeAgent(AgentId id) {
  // Checked through find() because erasing by slot alone would ignore the generation.
  if (!impl_->find(id)) return false;
  impl_->agents.erase(id.slot);
  return true;
}
bool NavCrowd::contains(AgentId id) const { return impl_->find(id) != nullptr; }
std::size_t NavCrowd::agentCount() const { return impl_->agents.size(); }
bool NavCrowd::isOnNavMesh(AgentId) const { return false; }
// Nothing is remembered here, so destination() stays empty after this call.
bool NavCrowd::setDestination(AgentId, glm::vec3) { return false; }
std::optional<glm::vec3> NavCrowd::destination(AgentId) const { return std::nullopt; }
void NavCrowd::resetPath(AgentId) {}
// Replaces the whole set, including values given earlier through setSpeed() or
// setStoppingDistance().
void NavCrowd::setParams(AgentId id, const AgentParams& params) {
  if (auto* a = impl_->find(id)) a->params = params;
}
AgentParams NavCrowd::params(AgentId id) const {
  const auto* a = impl_->find(id);
  // An unknown id reads as default parameters, and speed() and stoppingDistance() inherit that
  // answer.
  return a ? a->params : AgentParams{};
}
void NavCrowd::setSpeed(AgentId id, float speed) {
  if (auto* a = impl_->find(id)) a->params.speed = speed;
}
float NavCrowd::speed(AgentId id) const { return params(id).speed; }
void NavCrowd::setStoppingDistance(AgentId id, float distance) {
  if (auto* a = impl_->find(id)) a->params.stoppingDistance = distance;
}
float NavCrowd::stoppingDistance(AgentId id) const { return params(id).stoppingDistance; }
// The flag is stored only to be read back by isStopped(); update() moves no agent either way.
void NavCrowd::setStopped(AgentId id, bool stopped) {
  if (auto* a = impl_->find(id)) a->stopped = stopped;
}
bool NavCrowd::isStopped(AgentId id) const {
  const auto* a = impl_->find(id);
  return a && a->stopped;
}
float NavCrowd::remainingDistance(AgentId) const { return 0.0f; }
bool NavCrowd::hasPath(AgentId) const { return false; }
bool NavCrowd::pathPending(AgentId) const { return false; }
glm::vec3 NavCrowd::position(AgentId id) const {
  const auto* a = impl_->find(id);
  // An unknown id gives the origin, which is also a valid position; contains() tells the two
  // apart.
  return a ? a->position : glm::vec3(0.0f);
}
glm::vec3 NavCrowd::velocity(AgentId) const { return glm::vec3(0.0f); }
// The agent is moved, yet the answer is false because there is no mesh to land on. A caller must
// not take false to mean that position() is unchanged.
bool NavCrowd::warp(AgentId id, glm::vec3 position) {
  if (auto* a = impl_->find(id)) a->position = position;
  return false;
}
void NavCrowd::update(float) {}
// With no stored limit this follows the number of agents: 0 for a new crowd, 2 after two are
// added.
int NavCrowd::capacity() const { return static_cast<int>(impl_->agents.size()); }

}  // namespace eng
