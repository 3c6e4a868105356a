/*
 * Plays a shot with a score fixed in advance, taking the match through the steps of a fired bullet
 * without simulating its flight. The script command parses a step into a ShotBooking and hands it
 * to BookShot(). There, all checks come before the first change, so a refused shot leaves the
 * match as it was and explains itself in error. After that the order matters: fire, kill, book the
 * score, reload, next round.
 */
#include "targets/shot_booking.h"

#include <nlohmann/json.hpp>

#include "engine/app/script.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "targets/shooting_characters.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

using PlayerStatus = ShooterRig::PlayerGamingStatus;

bool parseStep(const nlohmann::json& step, ShotBooking& shot, std::string& error) {
  const auto ring = step.find("ring");
  // A score written as 9.0 is refused too, since the JSON library stores it as a floating-point
  // number.
  if (ring == step.end() || !ring->is_number_integer()) {
    error = "needs an integer \"ring\" (the shot's score)";
    return false;
  }
  shot.ring = ring->get<int>();
  if (const auto target = step.find("target"); target != step.end()) {
    if (!target->is_string()) {
      error = "\"target\" must be an object path such as \"/Targets/Deer\"";
      return false;
    }
    shot.targetPath = target->get<std::string>();
  }
  if (const auto organ = step.find("organ"); organ != step.end()) {
    // An organ that is not a string ends up as nullopt, just like an unknown name, and gets the
    // same message.
    shot.organ = organ->is_string() ? organTargetTypeFromName(organ->get<std::string>()) : std::nullopt;
    if (!shot.organ) {
      error = "\"organ\" must be one of Head, Neck, Heart, Lung, LeftArm, RightArm, Body, LeftLeg, RightLeg";
      return false;
    }
    // Works because the target was read first. It guarantees BookShot() a path whenever an organ
    // is set.
    if (shot.targetPath.empty()) {
      error = "\"organ\" needs a \"target\": the animal hit";
      return false;
    }
  }
  return true;
}

}  // namespace

bool BookShot(const ShotBooking& shot, std::string& error) {
  GameController* controller = GameController::instance();
  if (!controller) {
    error = "no GameController in the running scene";
    return false;
  }
  if (controller->gameStatus != GameController::GameStatus::Gaming) {
    error = std::string("the match is not running (status ") +
            std::string(gameStatusName(controller->gameStatus)) + ")";
    return false;
  }
  ShooterRig* rig = controller->playerController.get();
  // A missing rig is accepted and handled further down; only a rig that is present but disabled
  // refuses the shot.
  if (rig && !rig->enabled()) {
    error = "the shooting rig is disabled";
    return false;
  }

  eng::SceneObject* hit = nullptr;
  if (!shot.targetPath.empty()) {
    hit = eng::World::current().find(shot.targetPath);
    if (!hit) {
      error = "no object at \"" + shot.targetPath + "\"";
      return false;
    }
  }
  ShootingCharacters* animal = nullptr;
  if (shot.organ) {
    // An organ requires a target path, as parseStep() ensures; a direct caller must keep to that,
    // because hit is used here without a test. The search goes upward, so the path may name a zone
    // or the animal itself.
    animal = hit->getComponentInParent<ShootingCharacters>();
    if (!animal) {
      error = "no animal (ShootingCharacters) at or above \"" + shot.targetPath + "\"";
      return false;
    }
  }

  // Lives on the stack, so the pointers handed out below are valid only during this call.
  FireData data;
  data.firePlayer = rig;
  data.ring = shot.ring;
  data.firePosition = rig ? rig->transform().position() : glm::vec3(0);
  if (hit) {
    if (ShootingTarget* target = hit->getComponent<ShootingTarget>())
      data.AddTarget(*target, hit->transform().position());
    else
      data.targetPositions.push_back(hit->transform().position());
  } else {
    // With no target the shot ends kMissDistance straight ahead of the rig, or along +z from the
    // origin when there is no rig.
    const glm::vec3 ahead = rig ? rig->transform().forward() : glm::vec3(0, 0, 1);
    data.targetPositions.push_back(data.firePosition + ahead * kMissDistance);
  }

  // The rig's part: the shot is ordered, fired (and counted), and flies.
  eng::Ref<GameController> alive(controller);
  if (rig) {
    rig->SetGamingStatus(PlayerStatus::Fire);
    rig->onFire.raise(&data);
    rig->SetGamingStatus(PlayerStatus::BulletFly);
  } else {
    // With no rig to raise onFire, the controller is handed the shot directly.
    controller->OnFire(&data);
  }
  // The bullet's part: it reaches the animal, then books the shot at the end of its path.
  if (animal) animal->OrganHit(*shot.organ);
  // The steps above may have ended the controller's scene; the shot was fired, so this still
  // counts as success.
  if (!alive) return true;
  controller->Fired(&data);
  // The rig's part again: the next bullet is loaded, the rig rests, the next round begins.
  if (rig) {
    rig->SetGamingStatus(PlayerStatus::LoadBullet);
    rig->SetGamingStatus(PlayerStatus::Wait);
  }
  // Tested again because booking the shot and the rig's status changes may also have removed the
  // controller.
  if (alive) controller->NextRound();
  return true;
}

FARSHOT_REGISTER(ShotBookingCommand) {
  eng::ScriptCommands::add("book_shot", [](const nlohmann::json& step, std::string& error) {
    ShotBooking shot;
    // A parse failure skips BookShot(), and the half-filled shot is dropped with the lambda.
    return parseStep(step, shot, error) && BookShot(shot, error);
  });
}

}  // namespace farshot
