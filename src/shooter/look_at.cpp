#include "shooter/look_at.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/app/script.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/type_registry.h"
#include "shooter/shooting_player_controller.h"

namespace farshot {

namespace {

constexpr float kDegrees = 57.29577951f;

// Copies made from one template share its name (spawned animals do, and the kill goal relies
// on it), so a path alone reaches only the first: "/Deer/Head" with index 2 is the head of the
// third root object named "Deer" in the running scene.
const eng::SceneObject* nthRootPath(const std::string& path, int index) {
  if (path.size() < 2 || path[0] != '/') return nullptr;
  const std::size_t slash = path.find('/', 1);
  const std::string root = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  for (const auto& r : eng::World::current().activeScene().roots()) {
    if (r->name() != root || index-- > 0) continue;
    return slash == std::string::npos ? r.get() : r->find(path.substr(slash + 1));
  }
  return nullptr;
}

}  // namespace

bool LookAt(ShootingPlayerController& rig, const glm::vec3& worldPoint, std::string& error) {
  if (!rig.isRotateView()) {
    error = std::string("the view cannot be turned now (status ") +
            std::string(playerGamingStatusName(rig.gamingStatus())) +
            (rig.isAIControl() ? ", computer's turn)" : ")");
    return false;
  }
  const eng::Transform* parent = rig.transform().parent();
  float yaw = rig.rotateViewX;
  float pitch = rig.rotateViewY;
  // The camera sits off the pivots, so its line of sight moves as they turn: settle it.
  for (int i = 0; i < 4; ++i) {
    const eng::Transform& eye = rig.mainCamera() ? rig.mainCamera()->transform() : rig.transform();
    glm::vec3 d = worldPoint - eye.position();
    if (parent) d = parent->inverseTransformDirection(d);
    if (glm::length(d) <= 0) {
      error = "the point is where the camera is";
      return false;
    }
    yaw = std::atan2(d.x, d.z) * kDegrees;
    pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
    rig.rotateViewX = yaw;
    rig.rotateViewY = pitch;
    rig.changeValue = glm::vec3(0);
    rig.RotateView(glm::vec3(0));  // clamps to the limits and applies the angles
  }
  if (rig.rotateViewX != yaw || rig.rotateViewY != pitch) {
    error = "the point lies beyond the view's reach (yaw " + std::to_string(yaw) + ", pitch " +
            std::to_string(pitch) + "); the view stops at its limit";
    return false;
  }
  return true;
}

FARSHOT_REGISTER(LookAtCommand) {
  eng::ScriptCommands::add("look_at", [](const nlohmann::json& step, std::string& error) {
    const auto path = step.find("path");
    if (path == step.end() || !path->is_string()) {
      error = "needs \"path\": the object path to look at, such as \"/Targets/Board\"";
      return false;
    }
    ShootingPlayerController* rig = ShootingPlayerController::instance();
    if (!rig) {
      error = "no ShootingPlayerController in the running scene";
      return false;
    }
    const eng::SceneObject* target = nullptr;
    if (const auto index = step.find("index"); index != step.end()) {
      if (!index->is_number_integer() || index->get<int>() < 0) {
        error = "\"index\" is a whole number from 0: which of the root objects named like the path's first part";
        return false;
      }
      target = nthRootPath(path->get<std::string>(), index->get<int>());
    } else {
      target = eng::World::current().find(path->get<std::string>());
    }
    if (!target) {
      error = "no object at \"" + path->get<std::string>() + "\"";
      return false;
    }
    // An offset in world units aims beside the object: a scripted miss, or a hit zone's edge.
    glm::vec3 point = target->transform().position();
    const auto offset = step.find("offset");
    if (offset != step.end()) {
      if (!offset->is_array() || offset->size() != 3 || !(*offset)[0].is_number() || !(*offset)[1].is_number() ||
          !(*offset)[2].is_number()) {
        error = "\"offset\" is a list of three numbers (world units)";
        return false;
      }
      point += glm::vec3((*offset)[0].get<float>(), (*offset)[1].get<float>(), (*offset)[2].get<float>());
    }
    return LookAt(*rig, point, error);
  });
}

}  // namespace farshot
