// The "shooter" section of --state-out: the rig's cycle, aim and view, the wind its shots
// are bent by, and the shot it would fire (or last fired).
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/type_registry.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_player_controller.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

nlohmann::json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

nlohmann::json shot(const FireData* data) {
  if (!data) return nullptr;
  nlohmann::json targets = nlohmann::json::array();
  for (const auto& t : data->targets)
    targets.push_back(t ? nlohmann::json(t->sceneObject().path()) : nullptr);
  nlohmann::json points = nlohmann::json::array();
  for (std::size_t i = 0; i < data->targetPositions.size(); ++i)
    points.push_back(vec(data->GetHitPosition(static_cast<int>(i))));
  return {{"ring", data->ring}, {"isMiss", data->isMiss()}, {"targets", targets}, {"points", points}};
}

void writeShooter(nlohmann::json& out) {
  const ShootingPlayerController* rig = ShootingPlayerController::instance();
  out["present"] = rig != nullptr;
  if (!rig) return;
  out["status"] = playerGamingStatusName(rig->gamingStatus());
  out["enabled"] = rig->enabled();
  out["isAIControl"] = rig->isAIControl();
  out["isSlowMotion"] = rig->m_isSlowMotion;
  out["zoom"] = rig->zoomValue;
  out["fov"] = rig->mainCamera() ? nlohmann::json(rig->mainCamera()->fieldOfView()) : nullptr;
  out["view"] = {{"yaw", rig->rotateViewX}, {"pitch", rig->rotateViewY}};
  out["aimValue"] = rig->gamingStatus() == ShootingPlayerController::PlayerGamingStatus::Aim
                        ? nlohmann::json(rig->getAimValue())
                        : nullptr;
  const GameController* controller = GameController::instance();
  const ShootingWind* wind = controller ? controller->gameWind() : nullptr;
  const ShootingBullet* bullet = rig->bulletPrefab.get();
  if (wind)
    out["wind"] = {{"direction", vec(wind->direction)},
                   {"intensity", wind->intensity},
                   {"windResistance", bullet ? bullet->windResistance.value : 0.0f}};
  else
    out["wind"] = nullptr;
  out["timeScale"] = eng::Time::timeScale();
  out["fireData"] = shot(rig->fireData());
}

}  // namespace

FARSHOT_REGISTER(ShooterState) { eng::StateOut::add("shooter", writeShooter); }

}  // namespace farshot
