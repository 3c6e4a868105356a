#pragma once
// NavCrowd: the agents that walk one NavMesh, steered together (paths, corridor following,
// avoiding each other). Owned by the scene's nav system next to the mesh it walks; the
// agent components hold AgentIds. update(dt) runs once per frame with the game-clock
// step, after the components have set their destinations; dt 0 (a paused game) moves
// nothing. Main thread only.
//
// An agent keeps its destination until a new one is set or the path is reset. A stopped
// agent holds still and keeps its destination; resuming walks on. An agent whose
// remaining distance is within its stopping distance stops moving (and starts again if
// it is pushed away or given a farther destination). remainingDistance() is the length
// along the path corners; infinity while the path is still being searched or the agent
// is off the mesh; 0 without a destination.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "engine/nav/nav_mesh.h"

namespace eng {

struct AgentId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 = no agent

  bool valid() const { return generation != 0; }
  auto operator<=>(const AgentId&) const = default;
};

struct AgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;         // units per second
  float acceleration = 8.0f;  // units per second squared
  float stoppingDistance = 0.0f;
  bool avoidOthers = true;
  std::uint32_t areaMask = kNavAllAreas;
};

class NavCrowd {
 public:
  // The crowd starts with room for `initialCapacity` agents and grows as needed.
  explicit NavCrowd(NavMesh mesh, int initialCapacity = 32);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Always returns an agent. One placed too far from the mesh logs, stays where it was put
  // and never moves (isOnNavMesh() false) until warped onto the mesh.
  AgentId addAgent(glm::vec3 position, const AgentParams& params = {});
  bool removeAgent(AgentId id);
  bool contains(AgentId id) const;
  std::size_t agentCount() const;
  bool isOnNavMesh(AgentId id) const;

  // Snaps `point` onto the mesh and plans to it. Setting the same destination again is
  // free (components may set it every frame). False when no mesh point is near: the
  // agent keeps what it was doing, and this is logged once per agent.
  bool setDestination(AgentId id, glm::vec3 point);
  std::optional<glm::vec3> destination(AgentId id) const;  // the snapped point
  void resetPath(AgentId id);

  void setParams(AgentId id, const AgentParams& params);
  AgentParams params(AgentId id) const;
  void setSpeed(AgentId id, float speed);
  float speed(AgentId id) const;
  void setStoppingDistance(AgentId id, float distance);
  float stoppingDistance(AgentId id) const;
  void setStopped(AgentId id, bool stopped);
  bool isStopped(AgentId id) const;

  float remainingDistance(AgentId id) const;
  bool hasPath(AgentId id) const;
  bool pathPending(AgentId id) const;
  glm::vec3 position(AgentId id) const;
  glm::vec3 velocity(AgentId id) const;
  // Moves the agent onto the mesh at `position` at once, dropping its destination.
  // False (agent left off the mesh at `position`) when no mesh point is near.
  bool warp(AgentId id, glm::vec3 position);

  void update(float dt);
  int capacity() const;
  const NavMesh& mesh() const { return mesh_; }

 private:
  struct Impl;
  NavMesh mesh_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
