#pragma once
// ShootingPlayerController: the shooter, one component on the player rig (the object that
// carries the view pivot "CameraView", its "Gun" root, the main and gun cameras). It builds
// the live gun and scope from the arsenal's choice, runs the shot cycle PlayerGamingStatus,
// resolves every shot into a FireData, launches the bullet, kicks the view by the recoil,
// stages the slow-motion last shot and tells the game controller when the next round may
// begin. The same rig shoots for the computer in battle (m_isAIControl).
//
// Owned by the level scene; the game controller copies it from its template when the scene
// is created and disables it when the match ends. Its onStart builds the live gun and
// scope; its update runs the shot cycle (nothing while the game is paused, time scale 0).
// The live gun and scope are children of the rig and live as long as it; each shot's
// bullet is a free object that removes itself after its flight.
//
// Sources: the cycle and firing in shooting_player_controller*.cpp, aiming and the view in
// shooting_player_controller_aim.cpp, the shot's FireData in shot_resolution.cpp.
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "kit/olo_component_singleton_object.h"
#include "match/shooter_rig.h"

namespace eng {
class AudioSource;
class Camera;
}  // namespace eng

namespace farshot {

struct FireData;
class Olo_TweenRuntime;
class ShootingBullet;
class ShootingGun;
class ShootingRedDot;
class ShootingTargetSetting;

class ShootingPlayerController
    : public Olo_ComponentSingletonObject<ShootingPlayerController, ShooterRig> {
 public:
  using PlayerGamingStatus = ShooterRig::PlayerGamingStatus;
  using OnPlayerGamingStatusChange = eng::Event<void(PlayerGamingStatus)>;

  // Delays of the shot cycle, seconds of game time.
  static constexpr float kCancelAimAfterFire = 0.15f;
  static constexpr float kAimAgainAfterFire = 1.5f;
  static constexpr float kRiseTime = 0.7f;  // the gun comes to the eye
  static constexpr float kZoomTime = 0.7f;  // then the view narrows
  static constexpr float kAIAimDelay = 0.4f;
  static constexpr float kRecoilPitch = 0.4f;  // degrees up per shot
  static constexpr float kSlowMotionStartScale = 0.001f;
  static constexpr float kSlowMotionMaxScale = 0.05f;
  static constexpr float kHitDisplayTime = 2.0f;
  // View limits, degrees.
  static constexpr float kMaxYaw = 35.0f;
  static constexpr float kMinPitch = -30.0f;
  static constexpr float kMaxPitch = 15.0f;

  OnPlayerGamingStatusChange onPlayerGamingStatusChange;

  PlayerGamingStatus m_gamingStatus = PlayerGamingStatus::Wait;
  // Templates; the arsenal's choice (the game controller's slots) replaces them at creation.
  eng::Ref<ShootingGun> gunControllerPrefab;
  eng::Ref<ShootingRedDot> redDotPrefab;
  eng::Ref<ShootingBullet> bulletPrefab;
  eng::Ref<eng::AudioSource> breatheAudio;
  eng::Ref<ShootingGun> m_gunController;  // the live gun, under gunRoot
  eng::Ref<ShootingRedDot> m_redDot;      // the live scope, under the gun's mount
  eng::Ref<eng::Transform> cameraView;    // child "CameraView": its local pitch is the view's
  eng::Ref<eng::Transform> gunRoot;       // child "Gun" of the view pivot
  eng::Ref<eng::Camera> m_mainCamera;     // the world camera
  eng::Ref<eng::Camera> m_gunCamera;      // draws the gun and scope (layer 8) over the world
  bool zoomZuvo = false;
  eng::Ref<ShootingBullet> currentFireBullet;
  // A new record per shot (and per frame while the player aims); the bullet shares it.
  std::shared_ptr<FireData> m_fireData;
  bool m_isSlowMotion = false;
  bool m_isAIControl = false;
  float standardField = 65;  // degrees, both cameras at rest
  float maxZoom = 2;         // the narrowest field of view an aim may use, degrees
  float aimTime = 20;        // seconds of breath per aim
  float aiAimTime = 5;       // seconds the computer follows the target; redrawn per aim
  float aimStartTime = 0;    // game clock when Aim was entered
  glm::vec3 mainCameraStartPosition{0};
  bool m_useClearWind = false;
  bool m_useMaxZoom = false;
  bool m_useScoreBouns = false;
  glm::vec3 inputMousePosition{0};  // pointer at the last drag sample, pixels
  glm::vec3 changeValue{0};         // drag accumulated since the press
  float rotateViewX = 0;            // yaw of the rig, degrees
  float rotateViewY = 0;            // pitch of the view pivot, degrees
  float zoomValue = 0;              // field of view of the current aim, degrees

  // --- Properties
  PlayerGamingStatus gamingStatus() const override { return m_gamingStatus; }
  ShootingGun* gunController() const { return m_gunController.get(); }
  ShootingRedDot* redDot() const { return m_redDot.get(); }
  eng::Camera* mainCamera() const { return m_mainCamera.get(); }
  eng::Camera* gunCamera() const { return m_gunCamera.get(); }
  FireData* fireData() const { return m_fireData.get(); }
  bool isAIControl() const { return m_isAIControl; }
  bool useClearWind() const override { return m_useClearWind; }
  void useClearWind(bool value) { m_useClearWind = value; }
  bool useMaxZoom() const { return m_useMaxZoom; }
  void useMaxZoom(bool value) { m_useMaxZoom = value; }
  bool useScoreBouns() const { return m_useScoreBouns; }
  void useScoreBouns(bool value) { m_useScoreBouns = value; }
  // The player may act: Wait, ToAim or Aim.
  bool isPlayerControlStatus() const override;
  // The view may be turned: the player in control and Wait, ToAim, Aim or LoadBullet.
  bool isRotateView() const;
  // Breath left: 1 when Aim begins, 0 after aimTime, negative after that.
  float getAimValue() const;
  // Puts the rifle and scope out of sight (the result screens sit where the rifle is
  // drawn); ResetPlayer shows them again.
  void HideGun();
  // A shot has been fired whose round has not reached NextRound yet: its bullet may still
  // fly after the early reset has put the rig back in Wait.
  bool roundPending() const override { return roundPending_; }

  // --- The shot cycle
  // Stores the status, runs its entry action, then raises onPlayerGamingStatusChange.
  void SetGamingStatus(PlayerGamingStatus setStatus) override;
  // Orders a shot whatever the status: Fire now, CancelAim after 0.15 s, Aim after 1.5 s.
  // Ignored while the rig is disabled (the match is over).
  void Fire();
  // Back to rest in Wait (silently), time scale 1, the player in control; raises
  // onResetPlayer. Stops the rig's sequences; pending delayed calls survive.
  void ResetPlayer() override;
  void PlayerFire();
  void AIFire();
  // The view pitches up by 0.4 degrees, shown when the angles are next applied.
  void CalculatingRecoil();
  // The primary pointer is over a UI element.
  bool PointerOverUI() const;

  // --- Shot resolution (shot_resolution.cpp)
  // The player's shot as the main camera sees it now, bent by the wind.
  std::shared_ptr<FireData> GetFrieData();
  // The computer's shot: a drawn ring value on the first target that has it.
  std::shared_ptr<FireData> GetBattleFireData();
  int GetAIFireRing();

  // --- Aiming and the view (shooting_player_controller_aim.cpp)
  // The player takes aim (nothing while the computer is in control or the rig disabled).
  void Aim();
  // The computer takes aim: 0.4 s, the gun rises, Aim after 1.1 s; no zoom.
  void AIAim() override;
  // Stops aiming: the sequences end, the gun camera shows again, Wait (a reset). During
  // the computer's aim it then begins the computer's aim again: the turn stays its own.
  void CancelAim();
  // The CancelAim a shot schedules. It leaves alone a computer's aim that began after the
  // shot (the shot's round ended first and passed the turn), which is not the shot's to end.
  void CancelAimAfterFire();
  // The aiming sequence; ends by entering Aim.
  eng::Sequence ToAim(bool isAI);
  // While the zoom override is on: the field of view becomes maxZoom at once.
  void changeZoomZuvo();
  // The field of view an aim zooms to: the scope's magnification, no narrower than maxZoom,
  // maxZoom itself with the maximum-zoom booster.
  float scopeFieldOfView() const;
  // Turns the view by angles at once (the mouse), within the same limits as a drag and only
  // when a drag could turn it; the accumulated drag is left alone.
  void TurnViewBy(float yawDegrees, float pitchDegrees);
  void StartRotateView();
  // One turn step over this frame's game time.
  void RotateView(glm::vec3 rotateSpeed);
  // One turn step over `frameTime` seconds (a fixed-rate caller steps its own clock).
  void RotateView(glm::vec3 rotateSpeed, float frameTime);
  void ResetView();
  // Whether the touch drag of this press turns the view (it began off the UI).
  bool touchRotating() const { return touchRotating_; }

  // --- Slow motion and the hit display
  void BulletEffectZuvo();
  eng::Sequence ShowHitPosition(float waitTime);

  void onStart() override;
  void update() override;

 private:
  bool createRig();
  void updateStatus();
  void updateTouchView();
  void updateAIView();
  void startSlowMotion();
  void chaseBullet();
  void startHitDisplay();
  void touchDragStep();
  void applyViewAngles();
  ShootingTargetSetting* targetSetting() const;
  eng::Transform* targetMoveTran() const;
  Olo_TweenRuntime* mainCameraTween() const;
  Olo_TweenRuntime* gunCameraTween() const;
  Olo_TweenRuntime* lensMaskTween() const;
  eng::Transform* lensTransform() const;
  bool flightOver() const;
  void finishRound();
  void finishLateRound();

  bool touchRotating_ = false;
  // The last shot fired, until its round has been handed to the game controller. A shot
  // still flying when the early CancelAim resets the rig is finished from Wait, ToAim or
  // Aim once its bullet lands, so every shot leads to NextRound.
  eng::Ref<ShootingBullet> roundBullet_;
  bool roundPending_ = false;
  bool aiAimAfterShot_ = false;  // the computer began aiming since the last Fire
  // The player's own view angles, kept while the computer holds the rig: the computer's
  // recoil kicks the shared angles, and the player gets back the view they left.
  bool playerViewKept_ = false;
  float playerViewX_ = 0;
  float playerViewY_ = 0;
};

std::string_view playerGamingStatusName(ShootingPlayerController::PlayerGamingStatus status);

}  // namespace farshot
