// ShootingPlayerController: taking aim (the gun rises to the eye, then the view zooms),
// the computer's aim, cancelling, the zoom override and turning the view by dragging.
#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "kit/audio/olo_audio_manager.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_red_dot.h"
#include "shooter/gun_to_aim_tween.h"
#include "shooter/shooting_player_controller.h"

namespace farshot {

using Status = ShootingPlayerController::PlayerGamingStatus;

namespace {

// The narrowest field of view a scope of full magnification gives, degrees.
constexpr float kFullZoomField = 14.0f;
// The gun camera's final field of view per unit of screen height over width, degrees.
constexpr float kGunCameraZoomFactor = 13.5f;
// Drags are measured in units of a screen this many pixels wide.
constexpr float kDragReferenceWidth = 512.0f;

}  // namespace

void ShootingPlayerController::Aim() {
  // The delayed Aim after a shot must not raise the scope once the match is over.
  if (m_isAIControl || !enabled()) return;
  SetGamingStatus(Status::ToAim);
  startSequence(ToAim(false));
}

void ShootingPlayerController::AIAim() {
  aiAimTime = eng::Random::range(2.0f, 7.0f);
  if (!m_isAIControl && !playerViewKept_) {
    playerViewKept_ = true;
    playerViewX_ = rotateViewX;
    playerViewY_ = rotateViewY;
  }
  // The sequence's first step, taken here too so the turn is the computer's even when the
  // rig cannot run sequences (it deactivated itself for want of a gun root).
  m_isAIControl = true;
  aiAimAfterShot_ = true;
  if (!sceneObject().activeInHierarchy()) return;
  startSequence(ToAim(true));
}

void ShootingPlayerController::CancelAim() {
  // The pause screen (or a stray aim button) during the computer's turn must not hand the
  // turn to the player: the computer starts its aim again (frozen while paused).
  const bool computersTurn = m_isAIControl && aiAimAfterShot_;
  stopAllSequences();
  if (eng::Camera* camera = m_gunCamera.get()) camera->sceneObject().setActive(true);
  SetGamingStatus(Status::Wait);
  if (computersTurn && enabled()) AIAim();
}

eng::Sequence ShootingPlayerController::ToAim(bool isAI) {
  m_isAIControl = isAI;
  if (isAI) co_await eng::wait(kAIAimDelay);
  // The world ends this sequence with its owner; other objects are tested after each wait.
  if (ShootingGun* gun = m_gunController.get()) {
    if (GunToAimTween* tween = gun->getComponent<GunToAimTween>())
      tween->Play(kRiseTime, m_gunCamera.get(), lensTransform(), isAI);
    if (!isAI)
      if (Olo_TweenRuntime* mask = lensMaskTween()) mask->Play();
    Olo_AudioManager::inter().Play(gun->loadBulletAudio);
  }
  co_await eng::wait(kRiseTime);
  if (!isAI) {
    zoomValue = scopeFieldOfView();
    if (Olo_TweenRuntime* tween = mainCameraTween()) {
      tween->animationTime = kZoomTime;
      tween->SetFirstTweenValue(standardField, zoomValue);
      tween->Play();
    }
    const float toField = static_cast<float>(eng::Screen::height()) /
                          static_cast<float>(eng::Screen::width()) * kGunCameraZoomFactor;
    if (Olo_TweenRuntime* tween = gunCameraTween()) {
      tween->SetFirstTweenValue(standardField, toField);
      tween->Play();
    }
    co_await eng::wait(kZoomTime);
  }
  SetGamingStatus(Status::Aim);
  aimStartTime = static_cast<float>(eng::Time::time());
  if (eng::Camera* camera = m_gunCamera.get()) camera->sceneObject().setActive(false);
}

float ShootingPlayerController::scopeFieldOfView() const {
  const ShootingRedDot* scope = m_redDot.get();
  const float zoom = scope ? scope->zoom.value : 0.0f;
  float field = (standardField - kFullZoomField) * (1 - zoom / 100) + kFullZoomField;
  if (field < maxZoom) field = maxZoom;
  if (m_useMaxZoom) field = maxZoom;
  return field;
}

void ShootingPlayerController::TurnViewBy(float yawDegrees, float pitchDegrees) {
  if (!isRotateView()) return;
  rotateViewX = std::clamp(rotateViewX + yawDegrees, -kMaxYaw, kMaxYaw);
  rotateViewY = std::clamp(rotateViewY + pitchDegrees, kMinPitch, kMaxPitch);
  applyViewAngles();
}

void ShootingPlayerController::changeZoomZuvo() {
  if (!zoomZuvo) return;
  zoomValue = maxZoom;
  if (eng::Camera* camera = m_mainCamera.get()) camera->fieldOfView(maxZoom);
}

void ShootingPlayerController::StartRotateView() {
  if (!isRotateView()) return;
  const glm::vec2 p = eng::Input::pointerPosition();
  inputMousePosition = glm::vec3(p, 0);
  changeValue = glm::vec3(0);
}

void ShootingPlayerController::touchDragStep() {
  const float k = kDragReferenceWidth / static_cast<float>(std::max(1, eng::Screen::width()));
  const glm::vec3 p(eng::Input::pointerPosition(), 0);
  const glm::vec3 delta = (p - inputMousePosition) * k * 0.5f;
  inputMousePosition = p;
  RotateView(delta);
}

void ShootingPlayerController::RotateView(glm::vec3 rotateSpeed) { RotateView(rotateSpeed, eng::Time::deltaTime()); }

void ShootingPlayerController::RotateView(glm::vec3 rotateSpeed, float frameTime) {
  if (!isRotateView()) return;
  changeValue += rotateSpeed;
  rotateViewX += changeValue.x * frameTime * 0.1f;
  rotateViewY -= changeValue.y * frameTime * 0.1f;
  rotateViewX = std::clamp(rotateViewX, -kMaxYaw, kMaxYaw);
  rotateViewY = std::clamp(rotateViewY, kMinPitch, kMaxPitch);
  applyViewAngles();
}

void ShootingPlayerController::applyViewAngles() {
  if (eng::Transform* view = cameraView.get()) view->localEulerAngles(glm::vec3(rotateViewY, 0, 0));
  transform().localEulerAngles(glm::vec3(0, rotateViewX, 0));
}

void ShootingPlayerController::ResetView() {
  if (isRotateView()) RotateView(glm::vec3(0));
}

}  // namespace farshot
