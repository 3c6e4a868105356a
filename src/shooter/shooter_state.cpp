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
#include "shooter/camera_kick.h"
#include "shooter/scope_view.h"
#include "shooter/shot_effect.h"
#include "shooter/shooting_red_dot.h"
#include "shooter/shooting_player_controller.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

nlohmann::json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// A missing record becomes JSON null, so a reader can tell "no shot" from a shot that has no
// targets.
nlohmann::json shot(const FireData* data) {
  if (!data) return nullptr;
  nlohmann::json targets = nlohmann::json::array();
  // A target that is gone is written as null rather than skipped, so the later entries keep their
  // place in the shot's order.
  for (const auto& t : data->targets)
    targets.push_back(t ? nlohmann::json(t->sceneObject().path()) : nullptr);
  nlohmann::json points = nlohmann::json::array();
  // GetHitPosition is also what the bullet's flight steers by, so the points written are the ones
  // the bullet passes through.
  for (std::size_t i = 0; i < data->targetPositions.size(); ++i)
    points.push_back(vec(data->GetHitPosition(static_cast<int>(i))));
  return {{"ring", data->ring}, {"isMiss", data->isMiss()}, {"targets", targets}, {"points", points}};
}

// The aimed view as drawn: whether the tube is up, the reticle in it, the eyebox shadow.
nlohmann::json scope(const ShootingPlayerController& rig) {
  const ScopeView* view = rig.sceneObject().getComponentInChildren<ScopeView>(true);
  const ShootingRedDot* sight = rig.redDot();
  // "sight" is the kind the rig's sight asks for, while "reticle" is the one ScopeView last drew.
  // They can differ until the scope is next raised, because the view redraws only while it is
  // shown.
  nlohmann::json out = {{"sight", sight ? nlohmann::json(reticleKindName(sight->reticle)) : nullptr}};
  out["shown"] = view && view->tubeShown();
  out["reticle"] = view ? nlohmann::json(view->reticleDrawn()) : nullptr;
  // Without a view the shadow is written as [0, 0], so the key holds a pair either way.
  const glm::vec2 shadow = view ? view->shadowShift() : glm::vec2(0);
  out["eyeboxShadow"] = {shadow.x, shadow.y};
  return out;
}

nlohmann::json effects(const ShootingPlayerController& rig) {
  nlohmann::json started = nlohmann::json::object();
  for (const auto& [kind, count] : ShotEffect::started()) started[kind] = count;
  const eng::Camera* camera = rig.mainCamera();
  // The kick component sits on the main camera itself; a camera without one reports 0.
  const CameraKick* kick = camera ? camera->getComponent<CameraKick>() : nullptr;
  return {{"started", started}, {"kick", kick ? kick->amount() : 0.0f}};
}

// Without a rig the section holds just "present": false, so a reader must check that key before
// using the others.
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
  // getAimValue works from the clock and the last aim's start without checking the status, so
  // outside Aim it would give a meaningless number; null is written instead.
  out["aimValue"] = rig->gamingStatus() == ShootingPlayerController::PlayerGamingStatus::Aim
                        ? nlohmann::json(rig->getAimValue())
                        : nullptr;
  const GameController* controller = GameController::instance();
  const ShootingWind* wind = controller ? controller->gameWind() : nullptr;
  // Resistance is read from the rig's bullet template, so it is reported even when no bullet is
  // flying. Without a template it is written as 0.
  const ShootingBullet* bullet = rig->bulletPrefab.get();
  if (wind)
    out["wind"] = {{"direction", vec(wind->direction)},
                   {"intensity", wind->intensity},
                   {"windResistance", bullet ? bullet->windResistance.value : 0.0f}};
  else
    out["wind"] = nullptr;
  out["timeScale"] = eng::Time::timeScale();
  // While the player aims, the rig rebuilds this record every unpaused frame, so it describes the
  // shot a trigger pull would fire now. After that it describes the shot in flight.
  out["fireData"] = shot(rig->fireData());
  out["scope"] = scope(*rig);
  out["effects"] = effects(*rig);
}

}  // namespace

FARSHOT_REGISTER(ShooterState) { eng::StateOut::add("shooter", writeShooter); }

}  // namespace farshot
