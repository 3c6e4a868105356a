#pragma once
// A level scene built in code with a real rig: the rig template (CameraView / Gun, a main
// camera with its zoom track and shake, a gun camera on layer 8, a breathing sound), a gun
// with its muzzle and scope mount, a scope, a bullet, and a GameController playing level 0
// of the match fixture's catalogue. Frames are 1/64 s of real time so that game-time
// sums stay exact; input is fed before each frame as the app's loop does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "match/match_fixture.h"
#include "profile/game_setting_controller.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_red_dot.h"
#include "shooter/camera_shake.h"
#include "shooter/gun_to_aim_tween.h"
#include "shooter/shooting_player_controller.h"
#include "targets/shooting_target.h"

namespace farshot::testing {

inline constexpr double kFrame = 1.0 / 64.0;

class ShooterTest : public MatchTest {
 protected:
  using S = ShootingPlayerController::PlayerGamingStatus;

  void SetUp() override {
    eng::Screen::reset();
    eng::Screen::setResolution(1024, 576);
    eng::Input::reset();
    MatchTest::SetUp();
  }
  void TearDown() override {
    MatchTest::TearDown();
    eng::Input::reset();
    eng::Screen::reset();
    eng::Time::timeScale(1);
  }

  static Olo_TweenRuntime& fieldOfViewTrack(eng::SceneObject& o) {
    auto& t = o.addComponent<Olo_TweenRuntime>();
    t.awakePlay = false;
    t.playType = Olo_TweenRuntime::PlayType::Deful;
    t.animationTime = 0.7f;
    Olo_Tween track;
    track._tweenType = Olo_TweenType::FieldOfViewTween;
    t.tweens.push_back(track);
    t.enabled(false);
    return t;
  }

  void buildScene() override {
    MatchTest::buildScene();
    // The bullet, the scope and the gun, as the arsenal's templates are.
    bulletT_ = &templates_->createChild("Bullet").addComponent<ShootingBullet>();
    bulletT_->windResistance.value = 0;
    eng::SceneObject& scope = templates_->createChild("Scope");
    scope.layer(8);
    scopeT_ = &scope.addComponent<ShootingRedDot>();
    scopeT_->zoom.value = 50;
    eng::SceneObject& gun = templates_->createChild("Gun");
    gun.layer(8);
    gunT_ = &gun.addComponent<ShootingGun>();
    gun.addComponent<GunToAimTween>();
    eng::SceneObject& muzzle = gun.createChild("Muzzle");
    muzzle.transform().localPosition(glm::vec3(0, 0, 0.8f));
    gunT_->firePosition = &muzzle.transform();
    gunT_->redDotPosition = &gun.createChild("Mount").transform();
    gunT_->bullet = bulletT_;

    eng::SceneObject& rig = templates_->createChild("FullRig");
    fullRigT_ = &rig.addComponent<ShootingPlayerController>();
    eng::SceneObject& view = rig.createChild("CameraView");
    eng::SceneObject& main = view.createChild("MainCamera");
    main.transform().localPosition(glm::vec3(0, 0.1f, 0));
    auto& mainCamera = main.addComponent<eng::Camera>();
    mainCamera.cullingMask(~((1u << 8) | (1u << 5)));
    fieldOfViewTrack(main);
    main.addComponent<CameraShake>();
    view.createChild("Gun");
    eng::SceneObject& gunCamera = view.createChild("GunCamera");
    auto& gc = gunCamera.addComponent<eng::Camera>();
    gc.cullingMask(1u << 8);
    gc.depth(1);
    fieldOfViewTrack(gunCamera).animationTime = 0.7f;
    auto& breathe = rig.createChild("Breathe").addComponent<eng::AudioSource>();
    fullRigT_->m_mainCamera = &mainCamera;
    fullRigT_->m_gunCamera = &gc;
    fullRigT_->breatheAudio = &breathe;
    fullRigT_->gunControllerPrefab = gunT_;
    fullRigT_->redDotPrefab = scopeT_;
    fullRigT_->bulletPrefab = bulletT_;
    rigTemplate_ = fullRigT_;
  }

  // A ring target facing the rig: five rings of one unit each (10, 8, 6, 4, 2 from the
  // centre), with a collider of its face.
  ShootingTarget& ringTarget(const std::string& name, glm::vec3 at, bool puncture = false, float radius = 5) {
    eng::SceneObject& o = world().createObject(name);
    o.transform().position(at);
    auto& target = o.addComponent<ShootingTarget>();
    target.targetRadius = radius;
    target.isPuncture = puncture;
    for (int ring : {10, 8, 6, 4, 2}) {
      ShootingTarget::RingData r;
      r.ring = ring;
      target.ringDatas.push_back(r);
    }
    o.addComponent<eng::BoxCollider>().size(glm::vec3(2 * radius, 2 * radius, 0.2f));
    return target;
  }

  // The controller on level 0, with its first frame run. The control scheme is stored first.
  GameController& play(GameOperatingType scheme = GameOperatingType::Touch) {
    GameSettingController::inter().gameOperatingType(scheme);
    return start(&level(0), true, 1);
  }

  void frame(const std::function<void()>& feed = {}, double dt = kFrame) {
    eng::Input::beginFrame();
    if (feed) feed();
    world().step(dt);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until `seconds` of game time have passed (at the current time scale).
  void runFor(double seconds) {
    const double end = eng::Time::time() + seconds;
    while (eng::Time::time() < end - 1e-9) frame();
  }
  // Frames until the rig is in `status`, at most `limit` frames; false if it never got there.
  bool runUntil(S status, int limit = 2000) {
    for (int i = 0; i < limit && rig().gamingStatus() != status; ++i) frame();
    return rig().gamingStatus() == status;
  }

  // Records every status the rig enters, with the game time it entered at.
  struct Entry {
    S status;
    double at;
  };
  std::vector<Entry>& recordStatuses() {
    rig().onPlayerGamingStatusChange.add([this](S s) { statuses_.push_back({s, eng::Time::time()}); });
    return statuses_;
  }
  std::vector<S> statusList() const {
    std::vector<S> out;
    for (const Entry& e : statuses_) out.push_back(e.status);
    return out;
  }

  eng::Camera& mainCamera() { return *rig().mainCamera(); }

  ShootingBullet* bulletT_ = nullptr;
  ShootingRedDot* scopeT_ = nullptr;
  ShootingGun* gunT_ = nullptr;
  ShootingPlayerController* fullRigT_ = nullptr;
  std::vector<Entry> statuses_;
};

}  // namespace farshot::testing
