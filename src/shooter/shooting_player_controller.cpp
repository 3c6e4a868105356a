// ShootingPlayerController: creation, the reset, status changes and the per-frame step.
// Firing and the slow-motion shot are in shooting_player_controller_fire.cpp.
#include "shooter/shooting_player_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/event_system.h"
#include "kit/audio/olo_audio_manager.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "profile/game_setting_controller.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_red_dot.h"
#include "shooter/gun_to_aim_tween.h"
#include "targets/shooting_target.h"
#include "targets/shooting_target_setting.h"

namespace farshot {

using Status = ShootingPlayerController::PlayerGamingStatus;

namespace {

bool touchScheme() { return GameSettingController::inter().gameOperatingType() == GameOperatingType::Touch; }

// Accepts null and passes it on, so callers can ask for the tween of an optional camera or mask
// without checking first.
Olo_TweenRuntime* tweenOn(const eng::Component* c) {
  return c ? c->sceneObject().getComponent<Olo_TweenRuntime>() : nullptr;
}

void switchOff(Olo_TweenRuntime* tween) {
  if (tween) tween->enabled(false);
}

}  // namespace

// Tests the status alone: it is also true while the computer is in Wait, ToAim or Aim. Callers
// that mean the human player must check m_isAIControl as well, as isRotateView does.
bool ShootingPlayerController::isPlayerControlStatus() const {
  return m_gamingStatus == Status::Wait || m_gamingStatus == Status::ToAim || m_gamingStatus == Status::Aim;
}

bool ShootingPlayerController::isRotateView() const {
  return !m_isAIControl && (isPlayerControlStatus() || m_gamingStatus == Status::LoadBullet);
}

// Falls from 1 at the start of the aim to 0 after aimTime seconds of game time. With an aimTime of
// 5, two seconds in gives 1 - 2/5 = 0.6. It is not clamped, so a longer aim goes below 0.
float ShootingPlayerController::getAimValue() const {
  return 1 - (static_cast<float>(eng::Time::time()) - aimStartTime) / aimTime;
}

void ShootingPlayerController::onStart() {
  zoomZuvo = false;
  SetInstance(this);
  // Recorded before ResetPlayer runs, because the reset puts the camera back to this position.
  if (eng::Camera* camera = m_mainCamera.get()) mainCameraStartPosition = camera->transform().localPosition();
  // The rig must be built before the reset, which works on the gun, the scope's mask and the gun
  // root. If there is no "Gun" root the whole object is switched off and the reset is skipped.
  if (!createRig()) {
    sceneObject().setActive(false);
    eng::log::error("Can't find GunRoot");
    return;
  }
  ResetPlayer();
}

// Builds the gun under the root and the scope under the gun. False is returned only when the "Gun"
// root is missing; a missing gun template is logged but still returns true, so other methods must
// cope with a null gun or scope.
bool ShootingPlayerController::createRig() {
  cameraView = transform().find("CameraView");
  gunRoot = cameraView ? cameraView->find("Gun") : nullptr;
  // The match's choices replace the rig's own templates only where one is set, so a scene without
  // choices still uses the rig's.
  if (ShootingGun* chosen = GameController::gunPrefab.get()) gunControllerPrefab = chosen;
  if (ShootingRedDot* chosen = GameController::redDotPrefab.get()) redDotPrefab = chosen;
  if (ShootingBullet* chosen = GameController::bulletPrefab.get()) bulletPrefab = chosen;
  if (!gunRoot) return false;

  eng::World& world = eng::World::current();
  if (const ShootingGun* gunTemplate = gunControllerPrefab.get()) {
    eng::SceneObject* gun =
        world.instantiate(gunTemplate->sceneObject(), glm::vec3(0), glm::quat(1, 0, 0, 0), gunRoot.get());
    m_gunController = gun ? gun->getComponent<ShootingGun>() : nullptr;
  } else {
    eng::log::error("ShootingPlayerController on '", sceneObject().name(),
                    "': no gun template; the rig has no gun");
  }
  ShootingGun* gun = m_gunController.get();
  if (gun && redDotPrefab) {
    // A gun with no scope mount carries the scope on its own transform.
    eng::Transform* mount = gun->redDotPosition ? gun->redDotPosition.get() : &gun->transform();
    eng::SceneObject* scope =
        world.instantiate(redDotPrefab->sceneObject(), glm::vec3(0), glm::quat(1, 0, 0, 0), mount);
    m_redDot = scope ? scope->getComponent<ShootingRedDot>() : nullptr;
  }
  // The launched copy comes from the gun's own reference, so the equipped bullet has to be handed
  // over here.
  if (gun) gun->bullet = bulletPrefab;
  return true;
}

// Brings the rig back to Wait from any point of the cycle. The status is written directly because
// SetGamingStatus(Wait) calls this method, and going through it would recurse. A direct call
// therefore raises onResetPlayer but not onPlayerGamingStatusChange.
void ShootingPlayerController::ResetPlayer() {
  stopAllSequences();
  eng::Time::timeScale(1);
  if (eng::Camera* camera = m_mainCamera.get()) {
    // The tween is switched off before the field of view and pose are written, so it does not go
    // on to overwrite them.
    switchOff(tweenOn(camera));
    camera->fieldOfView(standardField);
    camera->transform().localPosition(mainCameraStartPosition);
    camera->transform().localRotation(glm::quat(1, 0, 0, 0));
  }
  if (eng::Transform* root = gunRoot.get()) root->sceneObject().setActive(true);
  if (Olo_TweenRuntime* mask = lensMaskTween()) {
    mask->enabled(false);
    mask->PlayAtTime(0);
  }
  // The gun camera's object stays as it is: only CancelAim shows it again.
  if (eng::Camera* camera = m_gunCamera.get()) {
    switchOff(tweenOn(camera));
    camera->fieldOfView(standardField);
  }
  if (ShootingGun* gun = m_gunController.get()) {
    // The gun goes back under its root before its poses are reset, so that they apply under the
    // right parent.
    if (eng::Transform* root = gunRoot.get()) gun->transform().setParent(root);
    if (GunToAimTween* tween = gun->getComponent<GunToAimTween>()) tween->ResetPoses();
  }
  if (eng::AudioSource* breathe = breatheAudio.get()) breathe->stop();
  m_isSlowMotion = false;
  m_isAIControl = false;
  // Control comes back to the player: the view they left, without the computer's kicks.
  if (playerViewKept_) {
    playerViewKept_ = false;
    rotateViewX = playerViewX_;
    rotateViewY = playerViewY_;
  }
  m_gamingStatus = Status::Wait;
  // Raised last, so listeners find the rig already in Wait with control back with the player.
  onResetPlayer.raise();
}

void ShootingPlayerController::HideGun() {
  if (eng::Transform* root = gunRoot.get()) root->sceneObject().setActive(false);
}

// Stores the status first, then runs its entry action, then tells the listeners. Entering Wait
// thus raises onResetPlayer before the status event. Setting the current status again repeats both
// the action and the event.
void ShootingPlayerController::SetGamingStatus(PlayerGamingStatus setStatus) {
  m_gamingStatus = setStatus;
  switch (setStatus) {
    case Status::Wait:
      ResetPlayer();
      break;
    case Status::ToAim:
      // The breath has its own source rather than the audio manager's pool; the sound
      // switch silences it all the same.
      if (!m_isAIControl && !Olo_AudioManager::soundOff())
        if (eng::AudioSource* breathe = breatheAudio.get()) breathe->play();
      break;
    case Status::Fire:
      if (eng::AudioSource* breathe = breatheAudio.get()) breathe->stop();
      break;
    case Status::BulletFly:
      if (m_isSlowMotion) startSlowMotion();
      break;
    case Status::ShowHitPos:
      startHitDisplay();
      break;
    case Status::Load:
    case Status::Aim:
    case Status::LoadBullet:
      break;
  }
  onPlayerGamingStatusChange.raise(setStatus);
}

bool ShootingPlayerController::PointerOverUI() const {
  return eng::EventSystem::current() && eng::EventSystem::isPointerOverUI();
}

void ShootingPlayerController::update() {
  // A paused game freezes the whole cycle, input included.
  if (eng::Time::timeScale() == 0) return;
  // The status moves first, so the steps after it work with this frame's status. One touch can
  // therefore start both the aim and the drag in the same frame.
  updateStatus();
  finishLateRound();
  updateTouchView();
  updateAIView();
}

void ShootingPlayerController::updateStatus() {
  switch (m_gamingStatus) {
    case Status::Load:
      SetGamingStatus(Status::Wait);
      break;
    case Status::Wait:
      if (touchScheme() && eng::Input::pointerDown() && !PointerOverUI()) Aim();
      break;
    case Status::ToAim:
      if (!touchScheme()) break;
      if (eng::Input::pointerUp()) SetGamingStatus(Status::Wait);
      if (PointerOverUI()) SetGamingStatus(Status::Wait);
      break;
    case Status::Aim:
      if (!m_isAIControl) {
        // Rebuilt every frame, so the record follows the view up to the moment of firing.
        m_fireData = GetFrieData();
      } else if (static_cast<float>(eng::Time::time()) - aimStartTime < aiAimTime) {
        if (eng::Transform* target = targetMoveTran(); target && m_gunController)
          m_gunController->transform().lookAt(*target);
      } else {
        // The computer has followed the target long enough: it takes its shot.
        Fire();
      }
      break;
    case Status::Fire:
      // The launch comes before the change to BulletFly, whose entry action reads m_isSlowMotion.
      // From the next update on, flightOver() watches the bullet.
      if (m_isAIControl)
        AIFire();
      else
        PlayerFire();
      SetGamingStatus(Status::BulletFly);
      break;
    case Status::BulletFly:
      if (m_isSlowMotion) {
        const float scale = eng::Time::timeScale();
        // Time speeds up again by 1% per frame up to the cap: 0.1 becomes 0.101, and about 70
        // frames double it. The scale is never 0 here, since update() returns early then.
        eng::Time::timeScale(std::min(scale + scale * 0.01f, kSlowMotionMaxScale));
        // Checked before the chase, so the camera does not follow a bullet whose flight has ended.
        if (flightOver())
          SetGamingStatus(Status::ShowHitPos);
        else
          chaseBullet();
      } else if (flightOver()) {
        SetGamingStatus(Status::LoadBullet);
      }
      break;
    // Keeps the camera on the last target of the path while the hit is shown. Nothing in this step
    // leaves the status.
    case Status::ShowHitPos:
      if (m_fireData && !m_fireData->targets.empty())
        if (eng::Camera* camera = m_mainCamera.get())
          if (const auto* last = dynamic_cast<const ShootingTarget*>(m_fireData->targets.back().get()))
            camera->transform().lookAt(last->transform().position());
      break;
    case Status::LoadBullet:
      SetGamingStatus(Status::Wait);
      ResetPlayer();
      // Comes after the reset, which may have just restored the yaw and pitch the player had
      // before the computer's turn.
      ResetView();
      // The next round starts last, so whatever it triggers meets a rig that is already reset and
      // in Wait.
      finishRound();
      break;
  }
}

void ShootingPlayerController::finishRound() {
  // Cleared before NextRound, so a call that leads back here during it finds no round pending.
  roundPending_ = false;
  if (GameController* controller = GameController::instance()) controller->NextRound();
}

// Closes a round that is still pending although the rig is already back in Wait, ToAim or Aim. It
// waits until that round's bullet has finished its path or no longer exists, so the shot is booked
// before the next round begins.
void ShootingPlayerController::finishLateRound() {
  if (!roundPending_ || !isPlayerControlStatus()) return;
  const ShootingBullet* bullet = roundBullet_.get();
  if (!bullet || bullet->isHit()) finishRound();
}

void ShootingPlayerController::updateTouchView() {
  if (!touchScheme() || !isPlayerControlStatus()) {
    // Dropping the drag here means a finger held through a shot does not go on turning the view
    // afterwards; a new press is needed.
    touchRotating_ = false;
    return;
  }
  if (eng::Input::pointerDown() && !PointerOverUI()) {
    StartRotateView();
    touchRotating_ = true;
  }
  // Only a press that began off the UI turns the view: holding the fire button must not
  // swing the aim from wherever the last drag ended.
  if (!eng::Input::pointerHeld()) touchRotating_ = false;
  // The release check comes first, so the frame in which the finger lifts adds no last movement.
  if (touchRotating_) touchDragStep();
}

void ShootingPlayerController::updateAIView() {
  // In these two statuses the camera belongs to the shot: the slow-motion chase and the look at
  // the struck target steer it.
  if (!m_isAIControl || m_gamingStatus == Status::BulletFly || m_gamingStatus == Status::ShowHitPos) return;
  if (eng::Camera* camera = m_mainCamera.get())
    if (eng::Transform* target = targetMoveTran()) camera->transform().lookAt(*target);
  // The rig and its view pivot are held unrotated on the computer's turn, so the player's yaw and
  // pitch do not remain on them.
  if (eng::Transform* view = cameraView.get()) view->localRotation(glm::quat(1, 0, 0, 0));
  transform().localRotation(glm::quat(1, 0, 0, 0));
}

bool ShootingPlayerController::flightOver() const {
  // No bullet in the air (the gun could launch none) counts as a finished flight, so the
  // cycle never waits for a shot that is not flying.
  const ShootingBullet* bullet = currentFireBullet.get();
  return !bullet || bullet->isHit();
}

// Null without a game controller, and also when the current setting is of another type; callers
// must handle both.
ShootingTargetSetting* ShootingPlayerController::targetSetting() const {
  const GameController* controller = GameController::instance();
  return controller ? dynamic_cast<ShootingTargetSetting*>(controller->targetSetting()) : nullptr;
}

eng::Transform* ShootingPlayerController::targetMoveTran() const {
  const ShootingTargetSetting* setting = targetSetting();
  return setting ? setting->moveTran() : nullptr;
}

Olo_TweenRuntime* ShootingPlayerController::mainCameraTween() const { return tweenOn(m_mainCamera.get()); }

Olo_TweenRuntime* ShootingPlayerController::gunCameraTween() const { return tweenOn(m_gunCamera.get()); }

Olo_TweenRuntime* ShootingPlayerController::lensMaskTween() const {
  const ShootingRedDot* scope = m_redDot.get();
  return scope ? tweenOn(scope->lensMast.get()) : nullptr;
}

// A scope without a separate lens stands in for it with its own transform; null means there is no
// scope at all.
eng::Transform* ShootingPlayerController::lensTransform() const {
  const ShootingRedDot* scope = m_redDot.get();
  if (!scope) return nullptr;
  const eng::Component* lens = scope->lens.get();
  return lens ? &lens->transform() : &scope->transform();
}

// The spellings match the enum registration below, and the state output writes them, so a new
// status needs both places changed. A value outside the enum gives an empty name.
std::string_view playerGamingStatusName(Status status) {
  switch (status) {
    case Status::Load:
      return "Load";
    case Status::Wait:
      return "Wait";
    case Status::ToAim:
      return "ToAim";
    case Status::Aim:
      return "Aim";
    case Status::Fire:
      return "Fire";
    case Status::BulletFly:
      return "BulletFly";
    case Status::ShowHitPos:
      return "ShowHitPos";
    case Status::LoadBullet:
      return "LoadBullet";
  }
  return "";
}

}  // namespace farshot

namespace farshot {

// The finder asks for the instance on each call, so it can be set before any rig exists and
// follows a later one.
FARSHOT_REGISTER(ShootingPlayerController) {
  // The match and the targets reach the rig through its lower-layer face.
  ShooterRig::SetFinder([]() -> ShooterRig* { return ShootingPlayerController::instance(); });
  eng::registerEnum<Status>({{"Load", Status::Load},
                             {"Wait", Status::Wait},
                             {"ToAim", Status::ToAim},
                             {"Aim", Status::Aim},
                             {"Fire", Status::Fire},
                             {"BulletFly", Status::BulletFly},
                             {"ShowHitPos", Status::ShowHitPos},
                             {"LoadBullet", Status::LoadBullet}});
  using C = ShootingPlayerController;
  eng::registerComponent<C>("ShootingPlayerController")
      .field("m_gamingStatus", &C::m_gamingStatus)
      .field("gunControllerPrefab", &C::gunControllerPrefab)
      .field("redDotPrefab", &C::redDotPrefab)
      .field("bulletPrefab", &C::bulletPrefab)
      .field("breatheAudio", &C::breatheAudio)
      .field("m_gunController", &C::m_gunController)
      .field("m_redDot", &C::m_redDot)
      .field("cameraView", &C::cameraView)
      .field("gunRoot", &C::gunRoot)
      .field("m_mainCamera", &C::m_mainCamera)
      .field("m_gunCamera", &C::m_gunCamera)
      .field("zoomZuvo", &C::zoomZuvo)
      .field("currentFireBullet", &C::currentFireBullet)
      .field("m_isSlowMotion", &C::m_isSlowMotion)
      .field("m_isAIControl", &C::m_isAIControl)
      .field("standardField", &C::standardField)
      .field("maxZoom", &C::maxZoom)
      .field("aimTime", &C::aimTime)
      .field("aiAimTime", &C::aiAimTime)
      .field("aimStartTime", &C::aimStartTime)
      .field("mainCameraStartPosition", &C::mainCameraStartPosition)
      .field("m_useClearWind", &C::m_useClearWind)
      .field("m_useMaxZoom", &C::m_useMaxZoom)
      .field("m_useScoreBouns", &C::m_useScoreBouns)
      .field("inputMousePosition", &C::inputMousePosition)
      .field("changeValue", &C::changeValue)
      .field("rotateViewX", &C::rotateViewX)
      .field("rotateViewY", &C::rotateViewY)
      .field("zoomValue", &C::zoomValue);
}

}  // namespace farshot
