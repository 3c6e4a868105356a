// ShootingPlayerController: ordering and firing a shot, the recoil, the slow-motion last
// shot with its chase camera, and the hit display.
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "levels/game_level.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "match/gaming_data.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/camera_shake.h"
#include "shooter/shooting_player_controller.h"
#include "targets/shooting_target.h"

namespace farshot {

using Status = ShootingPlayerController::PlayerGamingStatus;

void ShootingPlayerController::Fire() {
  // A disabled rig (the match is over) takes no more shots, whoever asks.
  if (!enabled()) return;
  // AIAim sets this mark again, so when CancelAimAfterFire runs 0.15 s later, a set mark means the
  // computer's aim began after this shot.
  aiAimAfterShot_ = false;
  SetGamingStatus(Status::Fire);
  invoke(&ShootingPlayerController::CancelAimAfterFire, kCancelAimAfterFire);
  invoke(&ShootingPlayerController::Aim, kAimAgainAfterFire);
}

void ShootingPlayerController::CancelAimAfterFire() {
  if (m_isAIControl && aiAimAfterShot_) {
    // The computer's aim goes on, but the gun camera the player's aim switched off must
    // show again (CancelAim would have), or the computer's gun is never seen.
    if (eng::Camera* camera = m_gunCamera.get()) camera->sceneObject().setActive(true);
    return;
  }
  CancelAim();
}

void ShootingPlayerController::PlayerFire() {
  // The shot is resolved before CalculatingRecoil changes the pitch, so the kick cannot affect
  // where this bullet goes.
  m_fireData = GetFrieData();
  ShootingGun* gun = m_gunController.get();
  currentFireBullet = gun ? gun->Fire(m_fireData) : nullptr;
  roundBullet_ = currentFireBullet;
  // Without a live gun both bullet references are null, yet the round still counts as pending.
  roundPending_ = true;
  // For example, a limit of 5 with fireCount 4 and 2 of 3 kills qualifies; with 1 kill, or with
  // fireCount 3, m_isSlowMotion is left alone.
  if (const GameController* controller = GameController::instance()) {
    const GameLevel* level = controller->gameLevel.get();
    const GamingData* data = controller->gamingData();
    // The last bullet, one kill short of the top goal: the shot is shown in slow motion.
    if (level && data && level->bulletLimit() - data->fireCount == 1 &&
        data->curKillCout() == data->maxKillCount() - 1) {
      m_isSlowMotion = true;
      cancelInvoke();
    }
  }
  // The local copy keeps the record alive through the event, even if a handler makes m_fireData
  // point to another shot.
  const std::shared_ptr<FireData> shot = m_fireData;
  onFire.raise(shot.get());
  CalculatingRecoil();
}

void ShootingPlayerController::AIFire() {
  m_fireData = GetBattleFireData();
  ShootingGun* gun = m_gunController.get();
  currentFireBullet = gun ? gun->Fire(m_fireData) : nullptr;
  roundBullet_ = currentFireBullet;
  roundPending_ = true;
  const std::shared_ptr<FireData> shot = m_fireData;
  onFire.raise(shot.get());
  CalculatingRecoil();
}

void ShootingPlayerController::CalculatingRecoil() {
  // Lower values look up. ResetView clamps and applies the angle only while the view may turn;
  // otherwise the kick waits, so a pitch of -29.8 becomes -30.2 and is cut back to -30 at the next
  // permitted turn.
  rotateViewY -= kRecoilPitch;
  ResetView();
}

void ShootingPlayerController::startSlowMotion() {
  if (eng::Transform* root = gunRoot.get()) root->sceneObject().setActive(false);
  eng::Time::timeScale(kSlowMotionStartScale);
  const ShootingGun* gun = m_gunController.get();
  const glm::vec3 muzzle = gun && gun->firePosition ? gun->firePosition->position()
                           : gun                    ? gun->transform().position()
                                                    : transform().position();
  glm::vec3 cameraPoint = muzzle + glm::vec3(-0.4f, 0.6f, 1.0f);
  if (const GameController* controller = GameController::instance()) {
    const GameLevel* level = controller->gameLevel.get();
    const GamingData* data = controller->gamingData();
    if (level && data &&
        (level->bulletLimit() - data->fireCount > 0 || level->limitType() == ShootingGameLimitType::Time))
      cameraPoint = muzzle + glm::vec3(-0.3f, 0.3f, -0.4f);
  }
  invoke(&ShootingPlayerController::BulletEffectZuvo, 0.5f);
  if (eng::Camera* camera = m_mainCamera.get()) camera->transform().position(cameraPoint);
}

void ShootingPlayerController::BulletEffectZuvo() {
  if (eng::Camera* camera = m_mainCamera.get()) camera->fieldOfView(standardField);
}

void ShootingPlayerController::chaseBullet() {
  eng::Camera* camera = m_mainCamera.get();
  const ShootingBullet* bullet = currentFireBullet.get();
  if (!camera || !bullet) return;
  const glm::vec3 b = bullet->transform().position();
  glm::vec3 c = camera->transform().position();
  const glm::vec3 o = transform().position();
  // The camera moves only while it is nearer to the rig than the bullet is; once level or ahead it
  // just turns to watch.
  if (glm::length(c - o) < glm::length(b - o)) {
    const glm::vec3 toShooter = o - b;
    // Normalizing a zero vector would give NaN and spoil the camera position.
    const glm::vec3 back = glm::length(toShooter) > 0 ? glm::normalize(toShooter) : glm::vec3(0);
    const glm::vec3 chase = b + back + glm::vec3(0, 0.35f, 0) + glm::vec3(-8, 0, 0);
    // Closes a share of the gap each frame, measured in game time: at scale 0.05 a 1/60 s frame
    // lasts about 0.00083 s, so the step is about 3% of the gap.
    c += (chase - c) * eng::Time::deltaTime() * 40.0f;
    camera->transform().position(c);
  }
  camera->transform().lookAt(b);
}

void ShootingPlayerController::startHitDisplay() {
  if (m_fireData && !m_fireData->targets.empty())
    if (eng::Camera* camera = m_mainCamera.get())
      if (const auto* last = dynamic_cast<const ShootingTarget*>(m_fireData->targets.back().get())) {
        const glm::vec3 t = last->transform().position();
        const glm::vec3 away = camera->transform().position() - t;
        // Keeps the direction from which the camera saw the target but sets the distance to 3
        // units.
        if (glm::length(away) > 0) camera->transform().position(t + glm::normalize(away) * 3.0f);
      }
  // Must come before the wait in ShowHitPosition, which runs on game time: at scale 0.05 its 2 s
  // would last 40 real seconds.
  eng::Time::timeScale(1);
  startSequence(ShowHitPosition(kHitDisplayTime));
}

eng::Sequence ShootingPlayerController::ShowHitPosition(float waitTime) {
  if (eng::Camera* camera = m_mainCamera.get())
    if (CameraShake* shake = camera->getComponent<CameraShake>()) shake->ToShake();
  // CancelAim stops all the rig's sequences, so if it is called during this wait, LoadBullet is
  // not entered from here.
  co_await eng::wait(waitTime);
  SetGamingStatus(Status::LoadBullet);
}

}  // namespace farshot
