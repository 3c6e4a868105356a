#pragma once
// NavMeshAgent: moves its object over the scene's navigation mesh, steered by the scene's
// crowd (paths, corridor following, keeping clear of other agents). The crowd steps once per
// frame after the updates, on the game clock (a paused game moves nothing), and writes each
// agent's position, and its facing toward where it walks, back to the transform; late
// updates see where agents are now. Setting the transform from code teleports the agent
// (its destination is kept).
//
// An agent joins the crowd while it is enabled and active; one enabled before the scene has
// a mesh joins when the mesh appears. Without a mesh, or placed off it, it stays where it is:
// queries answer "no path" and remainingDistance() is infinity. See nav_crowd.h for how
// destinations, stopping and remaining distance behave.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/nav/nav_crowd.h"

namespace eng {

class NavScene;

class NavMeshAgent final : public Component {
 public:
  ~NavMeshAgent() override;

  float speed() const { return speed_; }  // units per second
  void speed(float v);
  float acceleration() const { return acceleration_; }  // units per second squared
  void acceleration(float v);
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void angularSpeed(float v) { angularSpeed_ = v; }
  float stoppingDistance() const { return stoppingDistance_; }
  void stoppingDistance(float v);
  float radius() const { return radius_; }
  void radius(float v);
  float height() const { return height_; }
  void height(float v);
  std::uint32_t areaMask() const { return areaMask_; }
  void areaMask(std::uint32_t mask);
  bool updateRotation() const { return updateRotation_; }
  void updateRotation(bool on) { updateRotation_ = on; }

  // Plans a path to the mesh point nearest `point`. False (logged once) when there is no mesh
  // point near it or the agent is not on the mesh; the agent then keeps its course.
  bool setDestination(glm::vec3 point);
  // The mesh point walked to; the agent's own position without a destination.
  glm::vec3 destination() const;
  void resetPath();
  bool isStopped() const { return stopped_; }
  // Holds the agent still at once (keeping its path) or lets it walk on.
  void isStopped(bool stopped);
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  glm::vec3 velocity() const;
  bool isOnNavMesh() const;
  // Puts the agent (and its object) on the mesh at `position` at once, dropping its
  // destination. False, leaving the object there off the mesh, when no mesh point is near.
  bool warp(glm::vec3 position);

  void onEnable() override;
  void onDisable() override;
  static void registerType();

 private:
  friend class NavScene;
  AgentParams params() const;
  NavCrowd* crowd() const;
  void paramsChanged();

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  std::uint32_t areaMask_ = kNavAllAreas;
  bool updateRotation_ = true;

  std::weak_ptr<NavScene> scene_;
  AgentId id_;
  std::optional<glm::vec3> requested_;  // the game's destination, kept across mesh rebuilds
  bool stopped_ = false;
  bool loggedNoMesh_ = false;
  glm::vec3 written_{0.0f};  // where the crowd last put the object
};

}  // namespace eng
