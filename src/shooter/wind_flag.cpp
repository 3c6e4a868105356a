#include "shooter/wind_flag.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "match/game_controller.h"

namespace farshot {

FlagPose flagPoseFor(const ShootingWind* wind, float strongest, float calmDroop, float time) {
  // Only the sideways part of the wind moves a flag; the up or down part of a gust does not.
  const float across = wind ? wind->direction.x * wind->intensity : 0.0f;
  const float strength = strongest > 0 ? std::clamp(std::abs(across) / strongest, 0.0f, 1.0f) : 0.0f;
  FlagPose pose;
  pose.yaw = across < 0 ? 180.0f : 0.0f;
  pose.droop = calmDroop * (1.0f - strength) * (1.0f - strength);
  if (strength > 0) {
    const float rate = 3.0f + 9.0f * strength;
    pose.yaw += 7.0f * strength * std::sin(time * rate);
    pose.droop += 4.0f * strength * std::sin(time * rate * 1.37f + 1.0f);
  }
  return pose;
}

void WindFlag::onStart() {
  if (!cloth) eng::log::error("WindFlag ", sceneObject().path(), ": no cloth to move; the flag stays as it is");
  const GameController* c = GameController::instance();
  pose_ = flagPoseFor(c ? c->gameWind() : nullptr, strongest, calmDroop, 0.0f);
  apply();
}

void WindFlag::update() {
  const GameController* c = GameController::instance();
  const float t = static_cast<float>(eng::Time::time());
  const FlagPose goal = flagPoseFor(c ? c->gameWind() : nullptr, strongest, calmDroop, t);
  const float k = 1.0f - std::exp(-followRate * static_cast<float>(eng::Time::deltaTime()));
  // The short way round, so a wind turning from +x to -x swings the cloth past the shooter's side.
  float turn = std::fmod(goal.yaw - pose_.yaw + 540.0f, 360.0f) - 180.0f;
  pose_.yaw = std::fmod(pose_.yaw + turn * k + 360.0f, 360.0f);
  pose_.droop += (goal.droop - pose_.droop) * k;
  apply();
}

void WindFlag::apply() {
  eng::Transform* t = cloth.get();
  if (!t) return;
  // Hanging below level turns the cloth's +x down about its +z, then the yaw about the pole.
  t->localRotation(glm::angleAxis(glm::radians(pose_.yaw), glm::vec3(0, 1, 0)) *
                   glm::angleAxis(glm::radians(-pose_.droop), glm::vec3(0, 0, 1)));
}

namespace {

// "windFlags": each flag's pose, so a test can see the world show the wind.
void writeFlags(nlohmann::json& out) {
  out = nlohmann::json::array();
  eng::World* world = eng::World::currentOrNull();
  if (!world) return;
  for (const WindFlag* flag : world->activeScene().findComponents<WindFlag>())
    out.push_back({{"path", flag->sceneObject().path()}, {"yaw", flag->pose().yaw}, {"droop", flag->pose().droop}});
}

}  // namespace

FARSHOT_REGISTER(WindFlag) {
  eng::registerComponent<WindFlag>("WindFlag")
      .field("cloth", &WindFlag::cloth)
      .field("strongest", &WindFlag::strongest)
      .field("calmDroop", &WindFlag::calmDroop)
      .field("followRate", &WindFlag::followRate);
  eng::StateOut::add("windFlags", writeFlags);
}

}  // namespace farshot
