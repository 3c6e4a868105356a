/*
 * Moves a bird by hand, without navigation, from the status that its ShootingCharacters holds.
 * Each update first settles death, then the take-off, then picks a destination for the status, and
 * last lets steer bend the velocity towards it. The velocity carries over between frames and into
 * fall, so a bird shot in flight keeps its momentum. The status is read here and written in one
 * case only, when a fleeing bird reaches its goal.
 */
#include "targets/flying_characters.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/type_registry.h"
#include "targets/animal_sounds.h"
#include "targets/shooting_characters.h"
#include "levels/shooting_characters_area.h"

namespace farshot {
namespace {

using Status = ShootingCharacters::CharactersStatus;
constexpr float kGravity = 9.81f;
constexpr float kArrived = 2.0f;  // metres: near enough a flying point to choose the next

// A box point of a random flying area of that type, at the area's own height (the shared
// random-point helper snaps to the ground mesh, which is right for walkers only).
std::optional<glm::vec3> flyingPoint(ShootingCharactersArea::AreaType type) {
  std::vector<const ShootingCharactersArea*> candidates;
  for (const auto& ref : ShootingCharactersArea::m_shootingAreas)
    if (const ShootingCharactersArea* a = ref.get();
        a && a->areaType == type && a->charactersType == ShootingCharacters::CharactersType::Flying)
      candidates.push_back(a);
  if (candidates.empty()) return std::nullopt;
  return candidates[eng::Random::range(0, static_cast<int>(candidates.size()))]->GetRandomPoint();
}

}  // namespace

void FlyingCharacters::onStart() {
  characters_ = getComponent<ShootingCharacters>();
  animator_ = getComponent<eng::Animator>();
  perchLeft_ = eng::Random::range(perchTime, perchTime * 2);
  destination_ = transform().position();
}

void FlyingCharacters::setFlap(float value) {
  if (eng::Animator* a = animator_.get()) a->setFloat("Flap", value);
}

void FlyingCharacters::pickDestination(bool hide) {
  using A = ShootingCharactersArea::AreaType;
  // Flying areas are looked up at each call, so the choice follows whatever areas are registered
  // at that moment.
  if (auto p = flyingPoint(hide ? A::Hide : A::Live)) destination_ = *p;
  else destination_ = transform().position() + glm::vec3(0, 15, 0);  // no area: up, out of the trees
}

void FlyingCharacters::update() {
  const float dt = eng::Time::deltaTime();
  ShootingCharacters* c = characters_.get();
  // Once fallen_ is set the bird is left where it lies for good.
  if (!c || dt <= 0 || fallen_) return;
  const Status status = c->status();
  if (status == Status::Dead) {
    fall(dt);
    return;
  }
  if (!flying_) {
    perchLeft_ -= dt;
    // Only an idle bird sits out its perch time; any other living status makes it take off in this
    // same frame.
    if (perchLeft_ > 0 && status == Status::Idle) return;
    flying_ = true;
    pickDestination(false);
    // A push of 2 m/s forward and 3 m/s up gets it off the ground before steering takes over.
    velocity_ = transform().forward() * 2.0f + glm::vec3(0, 3, 0);
  }
  const glm::vec3 at = transform().position();
  // running_ lets the hide point be chosen once, not every frame. It comes after the take-off, so
  // a bird flushed from its perch swaps its live point for a hide point at once.
  if (status == Status::Run && !running_) {
    running_ = true;
    pickDestination(true);
  }
  // A zero vector means no centre yet; the first alerted frame fixes it 4 m above the bird, and it
  // then stays put.
  if (status == Status::Alert && circleCentre_ == glm::vec3(0)) circleCentre_ = at + glm::vec3(0, 4, 0);
  if (status == Status::Alert) {
    // Speed over radius is the angular speed: 7 m/s on a 6 m circle is about 1.17 rad/s, a lap in
    // some 5.4 s.
    circleAngle_ += dt * flySpeed / circleRadius;
    destination_ = circleCentre_ + glm::vec3(std::cos(circleAngle_), 0, std::sin(circleAngle_)) * circleRadius;
  } else if (glm::distance(at, destination_) < kArrived) {
    // With no hide area the goal was a point 15 m overhead, and reaching that counts as escaped
    // too.
    if (status == Status::Run) {
      c->status(Status::RunOut);  // in cover: escaped
      velocity_ = glm::vec3(0);
      setFlap(0);
      return;
    }
    if (status == Status::Idle) pickDestination(false);
  }
  if (status == Status::RunOut) return;
  steer(status == Status::Run ? fleeSpeed : flySpeed, dt);
}

void FlyingCharacters::steer(float speed, float dt) {
  const glm::vec3 at = transform().position();
  const glm::vec3 to = destination_ - at;
  const float dist = glm::length(to);
  if (dist < 1e-4f) return;
  // Turn the velocity towards the goal at the turn rate; climb and dive follow the goal too.
  const glm::vec3 want = to / dist * speed;
  // At 120 degrees per second and a 1/60 s frame the blend is about 0.05; the cap at 1 keeps a
  // long frame from overshooting the wanted velocity.
  const float blend = std::min(1.0f, dt * glm::radians(turnRate) * 1.5f);
  velocity_ = glm::mix(velocity_, want, blend);
  transform().position(at + velocity_ * dt);
  // Only the level part of the velocity sets the facing, so the body does not pitch; when that
  // part is nearly zero the old heading stays.
  const glm::vec3 flat(velocity_.x, 0, velocity_.z);
  if (glm::length(flat) > 0.1f) transform().rotation(glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0)));
  const float climb = velocity_.y;
  setFlap(climb > 1.5f ? 2.0f : climb > -0.5f ? 1.0f : 0.0f);
}

void FlyingCharacters::fall(float dt) {
  velocity_.y -= kGravity * dt;
  velocity_.x *= 1 - std::min(1.0f, 0.5f * dt);
  velocity_.z *= 1 - std::min(1.0f, 0.5f * dt);
  const glm::vec3 at = transform().position();
  const glm::vec3 step = velocity_ * dt;
  // The ground is whatever collider lies below that is not the bird itself.
  for (const eng::PhysicsHit& hit : eng::Physics::raycastAll(at + glm::vec3(0, 0.05f, 0), glm::normalize(step),
                                                             glm::length(step) + 0.05f)) {
    const eng::SceneObject* o = hit.object.get();
    // Skips colliders under the bird's own root, which would otherwise stop the fall in mid-air.
    if (!o || &o->transform().root() == &transform().root()) continue;
    transform().position(hit.point);
    fallen_ = true;
    break;
  }
  if (!fallen_ && at.y + step.y <= 0) {  // no ground collider under it: the world's floor
    transform().position(glm::vec3(at.x + step.x, 0, at.z + step.z));
    fallen_ = true;
  }
  if (fallen_) {
    // Sounds once, because update returns early from the next frame on.
    if (AnimalSounds* s = getComponent<AnimalSounds>()) s->Play("Land");
    return;
  }
  transform().position(at + step);
}

FARSHOT_REGISTER(FlyingCharacters) {
  eng::registerComponent<FlyingCharacters>("FlyingCharacters")
      .field("flySpeed", &FlyingCharacters::flySpeed)
      .field("fleeSpeed", &FlyingCharacters::fleeSpeed)
      .field("turnRate", &FlyingCharacters::turnRate)
      .field("perchTime", &FlyingCharacters::perchTime)
      .field("circleRadius", &FlyingCharacters::circleRadius);
}

}  // namespace farshot
