// What a shot shows: the muzzle flash and smoke on every shot, dust where a miss meets the
// ground (and none where it flies off into the sky), a puff on an animal's body, the camera's
// recoil kick that settles back onto the rig's view, the tracer's streak, and the scope tube
// with the sight's reticle and the eyebox shadow.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "match/fire_data.h"
#include "shooter/bullet_tracer.h"
#include "shooter/camera_kick.h"
#include "shooter/scope_view.h"
#include "shooter/shot_effect.h"
#include "shooter/shot_effects.h"
#include "shooter_fixture.h"

namespace farshot {
namespace {

using testing::kFrame;

// Builds the effects, the camera kick and the scope overlay onto the fixture's rig template, then
// fires shots and checks what each of them shows. The base scene has to be built first, because
// these parts hang on its rig and templates. Effects are checked in two ways: by the number
// started of each kind, and by the free copy found in the world under the kind's name. Those
// counts are static and outlive a world, so they are reset both before and after each test. Two
// tests without a scene check the kick's curve and the tracer's tail as plain functions.
class ShotEffectsTest : public testing::ShooterTest {
 protected:
  void buildScene() override {
    ShooterTest::buildScene();
    ShotEffect::resetCounts();
    // Each template is named after its kind, which is why a running copy can be looked up as
    // "/dust" or "/puff". With a lifetime of 0.5 s the copies are gone before the next shot of a
    // test.
    auto effect = [&](const char* kind) {
      eng::SceneObject& o = templates_->createChild(kind);
      auto& e = o.addComponent<ShotEffect>();
      e.kind = kind;
      e.lifetime = 0.5f;
      return eng::TemplateRef(&o);
    };
    eng::SceneObject& rig = fullRigT_->sceneObject();
    auto& effects = rig.addComponent<ShotEffects>();
    effects.muzzleFlash = effect("muzzleFlash");
    effects.muzzleSmoke = effect("smoke");
    effects.missImpact = effect("dust");
    effects.woodImpact = effect("splinters");
    effects.rockImpact = effect("chips");
    effects.animalImpact = effect("puff");
    // This is the template's kick. The one that moves during a test belongs to the live rig and is
    // reached through kick().
    kickT_ = &rig.find("CameraView/MainCamera")->addComponent<CameraKick>();

    // The overlay's pieces: the rules' reticle rectangle, the tube and its pattern and shadow.
    eng::SceneObject& overlay = rig.createChild("ScopeOverlay");
    auto& reticle = overlay.createChild("Reticle").addComponent<eng::RectTransform>();
    reticle.sizeDelta(glm::vec2(300, 300));
    eng::SceneObject& tube = overlay.createChild("Tube");
    auto& tubeRect = tube.addComponent<eng::RectTransform>();
    tube.setActive(false);
    eng::SceneObject& pattern = tube.createChild("Pattern");
    pattern.addComponent<eng::RectTransform>();
    auto& patternImage = pattern.addComponent<eng::Image>();
    auto& eyebox = tube.createChild("Eyebox").addComponent<eng::RectTransform>();
    // The view works on these four pieces by pointer, so they have to exist before it is wired up.
    auto& view = overlay.addComponent<ScopeView>();
    view.pattern = &patternImage;
    view.eyebox = &eyebox;
    view.tube = &tubeRect;
    view.reticle = &reticle;
  }

  void TearDown() override {
    ShotEffect::resetCounts();
    ShooterTest::TearDown();
  }

  // A kind that has not been started has no entry in the map and counts as 0.
  int started(const std::string& kind) const {
    const auto& c = ShotEffect::started();
    const auto it = c.find(kind);
    return it == c.end() ? 0 : it->second;
  }

  // Raises the scope with a press and waits for Aim.
  void aim() {
    frame([] { eng::Input::injectPress(500, 300); });
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would
    // carry on without the scope up.
    ASSERT_TRUE(runUntil(S::Aim));
    frame([] { eng::Input::injectRelease(500, 300); });
  }

  ScopeView& scopeView() { return *rig().sceneObject().getComponentInChildren<ScopeView>(true); }
  CameraKick& kick() { return *mainCamera().getComponent<CameraKick>(); }

  CameraKick* kickT_ = nullptr;
};

TEST_F(ShotEffectsTest, EveryShotFlashesAndSmokesAtTheMuzzleAndTheCopiesGoAway) {
  ringTarget("Board", {0, 0.1f, 20});
  play();
  aim();
  rig().Fire();
  frame();
  EXPECT_EQ(started("muzzleFlash"), 1);
  EXPECT_EQ(started("smoke"), 1);
  EXPECT_EQ(started("dust"), 0) << "a hit on a target is the target's own impact";
  const eng::SceneObject* flash = world().find("/muzzleFlash");
  ASSERT_NE(flash, nullptr) << "the flash is a free copy in the scene";
  EXPECT_LT(glm::length(flash->transform().position() - rig().fireData()->firePosition), 1e-4f);
  EXPECT_GT(glm::dot(flash->transform().forward(), glm::vec3(0, 0, 1)), 0.9f) << "it faces along the shot";
  // 0.6 s is just over the 0.5 s lifetime given to the templates.
  runFor(0.6);
  EXPECT_EQ(world().find("/muzzleFlash"), nullptr) << "the copy is removed after its lifetime";
}

TEST_F(ShotEffectsTest, AMissOnTheGroundRaisesDustWhenTheBulletArrivesAndOneIntoTheSkyNone) {
  // A floor ahead and below: the view pitched down meets it about 11 units out.
  eng::SceneObject& floor = world().createObject("Floor");
  floor.transform().position(glm::vec3(0, -1, 0));
  floor.addComponent<eng::BoxCollider>().size(glm::vec3(200, 0.2f, 200));
  play();
  rig().TurnViewBy(0, 10);
  aim();
  rig().Fire();
  frame();
  ASSERT_TRUE(rig().fireData()->isMiss());
  EXPECT_EQ(started("dust"), 0) << "the dust waits for the bullet";
  ASSERT_TRUE(runUntil(S::Wait, 40));
  // The reload has just put the rig back to Wait; one more frame lets the landing's effect start
  // before it is counted.
  frame();
  EXPECT_EQ(started("dust"), 1);
  const eng::SceneObject* dust = world().find("/dust");
  ASSERT_NE(dust, nullptr);
  // The floor is centred at -1 and 0.2 thick, so its top lies at -0.9.
  EXPECT_NEAR(dust->transform().position().y, -0.9f, 0.05f) << "on the floor's top face";
  EXPECT_GT(dust->transform().forward().y, 0.9f) << "thrown up off the surface";

  // The next shot, level with the horizon, flies off over the floor and lands on nothing.
  rig().TurnViewBy(0, -30);
  // The rig raises the scope by itself 1.5 s after a shot, so no second press is needed to reach
  // Aim.
  runFor(2.0);
  ASSERT_TRUE(runUntil(S::Aim));
  rig().Fire();
  runFor(1.0);
  // The second flash proves that the shot was really fired; without it, an unchanged dust count
  // would say nothing.
  EXPECT_EQ(started("muzzleFlash"), 2);
  EXPECT_EQ(started("dust"), 1) << "a shot into the sky raises no dust";
}

// What a miss lands on says what it throws up: its collider's surface picks the impact, and a
// surface without an impact of its own (no water in this rig) raises dust like the ground.
TEST_F(ShotEffectsTest, AMissShowsWhatItLandsOnSplintersOffWoodChipsOffRock) {
  const struct {
    const char* surface;
    const char* effect;
  } cases[] = {{"wood", "splinters"}, {"rock", "chips"}, {"", "dust"}, {"water", "dust"}};
  eng::SceneObject& floor = world().createObject("Floor");
  floor.transform().position(glm::vec3(0, -1, 0));
  auto& collider = floor.addComponent<eng::BoxCollider>();
  collider.size(glm::vec3(200, 0.2f, 200));
  play();
  rig().TurnViewBy(0, 10);
  aim();
  for (const auto& c : cases) {
    // The counts start again for each surface, so that they speak of one shot alone.
    ShotEffect::resetCounts();
    collider.surface(c.surface);
    ASSERT_TRUE(runUntil(S::Aim)) << c.surface;
    rig().Fire();
    ASSERT_TRUE(runUntil(S::Wait, 40)) << c.surface;
    frame();
    EXPECT_EQ(started(c.effect), 1) << "on \"" << c.surface << "\"";
    for (const char* other : {"splinters", "chips", "dust"}) {
      // Both sides are C strings, and comparing them directly would compare pointers; the
      // std::string makes it a comparison of text.
      if (std::string(other) == c.effect) continue;
      EXPECT_EQ(started(other), 0) << other << " on \"" << c.surface << "\"";
    }
    // 2 s let the copies of this shot disappear and the scope start to rise again for the next
    // surface.
    runFor(2.0);
  }
}

TEST_F(ShotEffectsTest, AnAnimalsBodyPuffsWhereItIsHitUnlessThatPartHasItsOwnEffect) {
  ShootingTarget& body = ringTarget("Body", {0, 0.1f, 20});
  // The type makes this ring target count as part of an animal, which is what earns it the puff.
  body.targetType = ShootingTarget::ShootingTargetType::Organs;
  play();
  aim();
  rig().Fire();
  frame();
  EXPECT_EQ(started("puff"), 0) << "not before the bullet gets there";
  ASSERT_TRUE(runUntil(S::Wait, 40));
  frame();
  EXPECT_EQ(started("puff"), 1);
  const eng::SceneObject* puff = world().find("/puff");
  ASSERT_NE(puff, nullptr);
  // The collider is 0.2 thick about z = 20, so the bullet meets its near face at 19.9, within the
  // tolerance.
  EXPECT_NEAR(puff->transform().position().z, 20, 0.2f);
  EXPECT_LT(puff->transform().forward().z, -0.9f) << "it bursts back towards the shooter";

  // The borrowed template is of kind "smoke", which every muzzle also starts, so its count would
  // prove little. The test looks at the puffs instead, which must stay at the one from the first
  // shot.
  body.m_hitEffect = eng::TemplateRef(templates_->find("smoke"));
  runFor(2.0);
  ASSERT_TRUE(runUntil(S::Aim));
  rig().Fire();
  runFor(0.5);
  EXPECT_EQ(started("puff"), 1) << "the part's own hit effect stands instead";
}

TEST_F(ShotEffectsTest, TheKickLiftsTheViewPastTheRecoilAndSettlesBackOntoIt) {
  ringTarget("Board", {0, 0.1f, 20});
  play();
  aim();
  const glm::vec3 before = mainCamera().transform().forward();
  rig().Fire();
  frame();
  runFor(0.03);
  EXPECT_TRUE(kick().isKicking());
  const glm::vec3 kicked = mainCamera().transform().forward();
  // A forward vector has length 1, so the arcsine of its y is the pitch above the horizon. The
  // difference of the two is the lift since before the shot.
  const float lift = glm::degrees(std::asin(kicked.y) - std::asin(before.y));
  EXPECT_GT(lift, ShootingPlayerController::kRecoilPitch) << "the kick overshoots the recoil";
  // The most the view can rise is one recoil plus overshoot times that recoil; the 0.01 degrees
  // take up rounding.
  EXPECT_LT(lift, ShootingPlayerController::kRecoilPitch * (kickT_->overshoot + 1) + 0.01f);
  runFor(0.4);
  EXPECT_FALSE(kick().isKicking());
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared: 1 means no rotation left relative to the rig's view.
  EXPECT_GT(std::abs(glm::dot(mainCamera().transform().localRotation(), glm::quat(1, 0, 0, 0))), 1 - 1e-6f)
      << "the camera is back on the rig's view; the recoil stays in the rig's pitch";
  EXPECT_NEAR(rig().rotateViewY, -ShootingPlayerController::kRecoilPitch, 1e-4f);
}

TEST(CameraKickProfile, RisesToThePeakThenSettlesWithoutASecondBump) {
  // With a rise of 0.04 s and a settling time of 0.2 s, the profile starts at 0, peaks at 1 after
  // 0.04 s and is back at 0 after 0.24 s.
  EXPECT_EQ(kickProfile(0, 0.04f, 0.2f), 0);
  EXPECT_FLOAT_EQ(kickProfile(0.04f, 0.04f, 0.2f), 1);
  EXPECT_NEAR(kickProfile(0.24f, 0.04f, 0.2f), 0, 1e-6f);
  float last = 1;
  // The samples start just after the peak, and none may be higher than the one before, which rules
  // out a second swing upwards.
  for (float t = 0.05f; t < 0.24f; t += 0.01f) {
    const float v = kickProfile(t, 0.04f, 0.2f);
    EXPECT_LE(v, last) << "at " << t;
    EXPECT_GE(v, 0);
    last = v;
  }
}

TEST(BulletTracerTail, NeverReachesBehindTheMuzzleAndKeepsItsLength) {
  const glm::vec3 muzzle(0, 1, 0);
  // The head is 5 units out and the streak is 24 long, so a full tail would end 19 units behind
  // the muzzle; it is held at the muzzle instead.
  EXPECT_EQ(BulletTracer::tailEnd(muzzle, glm::vec3(0, 1, 5), 24), muzzle) << "a young streak starts at the muzzle";
  // Head and muzzle coincide here, so there is no direction to lay the streak along, and the
  // result must still be exactly the muzzle.
  EXPECT_EQ(BulletTracer::tailEnd(muzzle, muzzle, 24), muzzle);
  // At 100 units there is room for the full length: 100 - 24 = 76.
  const glm::vec3 tail = BulletTracer::tailEnd(muzzle, glm::vec3(0, 1, 100), 24);
  EXPECT_NEAR(tail.z, 76, 1e-4f);
  EXPECT_NEAR(tail.y, 1, 1e-4f);
}

TEST_F(ShotEffectsTest, TheTubeShowsTheSightsReticleWhileLookingThroughTheScopeOnly) {
  ringTarget("Board", {0, 0.1f, 20});
  // The reticle is chosen on the scope's template, before play() brings the live rig into being.
  scopeT_->reticle = ReticleKind::MilDot;
  play();
  frames(3);
  EXPECT_FALSE(scopeView().tubeShown()) << "the gun is down";
  frame([] { eng::Input::injectPress(500, 300); });
  // After 1 s the gun is up, at 0.7 s, but the zoom runs until 1.4 s, so the rig is still in ToAim
  // and the tube stays hidden.
  runFor(1.0);
  EXPECT_FALSE(scopeView().tubeShown()) << "the scope model is seen while it rises";
  ASSERT_TRUE(runUntil(S::Aim));
  frame([] { eng::Input::injectRelease(500, 300); });
  EXPECT_TRUE(scopeView().tubeShown());
  EXPECT_EQ(scopeView().reticleDrawn(), "MilDot");
  EXPECT_EQ(scopeView().pattern->spriteName(), "Textures/UI/ReticleMilDot");
  EXPECT_EQ(scopeView().tube->sizeDelta(), glm::vec2(300, 300)) << "the tube takes the reticle's size";
  rig().Fire();
  frame();
  EXPECT_EQ(rig().gamingStatus(), S::BulletFly);
  EXPECT_TRUE(scopeView().tubeShown()) << "the flight is watched through the scope";
  ASSERT_TRUE(runUntil(S::Wait, 40));
  frame();
  EXPECT_FALSE(scopeView().tubeShown());
}

TEST_F(ShotEffectsTest, ATurnOfTheViewCastsTheEyeboxShadowOnItsSideAndItFadesWhenTheViewRests) {
  play();
  aim();
  EXPECT_EQ(scopeView().shadowShift(), glm::vec2(0)) << "a still view has the eye on the eyebox";
  // Six frames of 2 degrees turn the view 12 degrees, well short of its limit of 35, where it
  // would stop and the shadow with it.
  for (int i = 0; i < 6; ++i) {
    rig().TurnViewBy(2.0f, 0);  // 128 degrees a second to the right
    frame();
  }
  const glm::vec2 turning = scopeView().shadowShift();
  EXPECT_GT(turning.x, 0.05f) << "the shadow is on the side the view turns to";
  EXPECT_NEAR(turning.y, 0, 0.01f);
  EXPECT_LE(glm::length(turning), ScopeView::kMaxShadowShift + 1e-4f);
  // The shadow and the window move opposite ways: the shift is positive to the right while the
  // eyebox slides left.
  EXPECT_LT(scopeView().eyebox->anchoredPosition().x, 0) << "the window lags behind the turn";
  // The shadow fades gradually, so after a second of rest it is compared with a small bound and
  // not with zero.
  runFor(1.0);
  EXPECT_LT(glm::length(scopeView().shadowShift()), 0.005f);
}

}  // namespace
}  // namespace farshot
