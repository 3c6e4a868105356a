/*
 * Passes an agent's settings and orders to the scene's crowd and answers questions from it. Tuning
 * values are stored here first, so they can be set before the agent has joined and are handed over
 * through params(). Nearly every call goes through crowd(), which gives null while id_ is invalid
 * or the NavScene is gone; setters then only store their value and queries return a fixed
 * fallback. onEnable() binds to the current NavScene and registers there, and onDisable() undoes
 * that.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_scene.h"
#include "engine/scene/type_registry.h"

namespace eng {

NavMeshAgent::~NavMeshAgent() {
  if (auto nav = scene_.lock()) nav->removeAgent(*this);
}

AgentParams NavMeshAgent::params() const {
  AgentParams p;
  p.radius = radius_;
  p.height = height_;
  p.speed = speed_;
  p.acceleration = acceleration_;
  p.stoppingDistance = stoppingDistance_;
  p.areaMask = areaMask_;
  return p;
}

// The shared_ptr taken here is released on return, so the raw pointer is good only while something
// else owns the NavScene. Callers use it at once and never store it.
NavCrowd* NavMeshAgent::crowd() const {
  if (!id_.valid()) return nullptr;
  auto nav = scene_.lock();
  return nav ? nav->crowd() : nullptr;
}

void NavMeshAgent::paramsChanged() {
  if (NavCrowd* c = crowd()) c->setParams(id_, params());
}

// Sends the speed alone through setSpeed(), where the other setters resend the whole parameter
// set.
void NavMeshAgent::speed(float v) {
  if (v == speed_) return;  // agents often set it every frame
  speed_ = v;
  if (NavCrowd* c = crowd()) c->setSpeed(id_, v);
}

void NavMeshAgent::acceleration(float v) {
  acceleration_ = v;
  paramsChanged();
}

void NavMeshAgent::stoppingDistance(float v) {
  if (v == stoppingDistance_) return;
  stoppingDistance_ = v;
  paramsChanged();
}

void NavMeshAgent::radius(float v) {
  radius_ = v;
  paramsChanged();
}

void NavMeshAgent::height(float v) {
  height_ = v;
  paramsChanged();
}

void NavMeshAgent::areaMask(std::uint32_t mask) {
  areaMask_ = mask;
  paramsChanged();
}

bool NavMeshAgent::setDestination(glm::vec3 point) {
  // Must run before crowd() is read: the build may be what gives this agent a crowd to ask.
  if (auto nav = scene_.lock(); nav && isActiveAndEnabled()) nav->ensureBuilt();
  NavCrowd* c = crowd();
  if (!c) {
    if (!loggedNoMesh_)
      log::error("NavMeshAgent on '", sceneObject().path(),
                 isActiveAndEnabled() ? "': the scene has no navigation mesh" : "': the agent is not active");
    loggedNoMesh_ = true;
    return false;
  }
  if (!c->setDestination(id_, point)) return false;
  // Keeps the point as asked for, while destination() reports the crowd's own. A refused point
  // returns before this line, so the earlier request survives.
  requested_ = point;
  return true;
}

glm::vec3 NavMeshAgent::destination() const {
  if (NavCrowd* c = crowd())
    if (auto d = c->destination(id_)) return *d;
  return transform().position();
}

void NavMeshAgent::resetPath() {
  // Cleared even without a crowd, or the old destination would outlive the reset.
  requested_.reset();
  if (NavCrowd* c = crowd()) c->resetPath(id_);
}

void NavMeshAgent::isStopped(bool stopped) {
  stopped_ = stopped;
  if (NavCrowd* c = crowd()) c->setStopped(id_, stopped);
}

float NavMeshAgent::remainingDistance() const {
  NavCrowd* c = crowd();
  return c ? c->remainingDistance(id_) : std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::hasPath() const {
  NavCrowd* c = crowd();
  return c && c->hasPath(id_);
}

bool NavMeshAgent::pathPending() const {
  NavCrowd* c = crowd();
  return c && c->pathPending(id_);
}

glm::vec3 NavMeshAgent::velocity() const {
  NavCrowd* c = crowd();
  return c ? c->velocity(id_) : glm::vec3(0.0f);
}

bool NavMeshAgent::isOnNavMesh() const {
  NavCrowd* c = crowd();
  return c && c->isOnNavMesh(id_);
}

bool NavMeshAgent::warp(glm::vec3 position) {
  requested_.reset();
  NavCrowd* c = crowd();
  if (!c || !c->warp(id_, position)) {
    transform().position(position);
    // Read back from the transform rather than copied from the argument, so written_ holds exactly
    // what the transform now reports.
    written_ = transform().position();
    return false;
  }
  transform().position(c->position(id_));
  written_ = transform().position();
  return true;
}

void NavMeshAgent::onEnable() {
  auto nav = NavScene::current();
  if (!nav) return;
  scene_ = nav;
  nav->addAgent(*this);
}

void NavMeshAgent::onDisable() {
  if (auto nav = scene_.lock()) nav->removeAgent(*this);
  // Reset even when the NavScene has already gone, so crowd() gives null until the agent joins
  // again.
  id_ = AgentId{};
}

void NavMeshAgent::registerType() {
  registerComponent<NavMeshAgent>("NavMeshAgent")
      .field("speed", &NavMeshAgent::speed_)
      .field("acceleration", &NavMeshAgent::acceleration_)
      .field("angularSpeed", &NavMeshAgent::angularSpeed_)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
      .field("radius", &NavMeshAgent::radius_)
      .field("height", &NavMeshAgent::height_)
      .field("areaMask", &NavMeshAgent::areaMask_)
      .field("updateRotation", &NavMeshAgent::updateRotation_);
}

FARSHOT_REGISTER(NavMeshAgent) { NavMeshAgent::registerType(); }

}  // namespace eng
