/*
 * Tests the tweens that sit as components on the object they animate: position, rotation, scale,
 * colour and alpha. The fixture owns the current World and builds each tween on an inactive
 * object, which the test activates once the fields are set. From there a test either calls Play
 * and steps the clock, to check timing and finish events, or calls PlayAtTime to apply one point
 * of the pass without stepping. Colour tests add fake components that record what was written to
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "kit/tweens/olo_color_tweens.h"
#include "kit/tweens/olo_transform_tweens.h"
#include "tween_test_targets.h"

namespace {

using farshot::Olo_AlphaTween;
using farshot::Olo_ColorTween;
using farshot::Olo_PositionTween;
using farshot::Olo_RotateTween;
using farshot::Olo_ScaleTween;
using farshot::Olo_TweenBase;
using PlayType = Olo_TweenBase::PlayType;

constexpr double kDt = 1.0 / 16;

class ComponentTweenTest : public ::testing::Test {
 protected:
  // Built inactive so the fields are in place before the creation hook plays it.
  template <class T>
  T& make(PlayType type, float animationTime, eng::SceneObject** out = nullptr) {
    eng::SceneObject& o = world->createObject("Tweened");
    o.setActive(false);
    T& tw = o.addComponent<T>();
    tw.playType = type;
    tw.animationTime = animationTime;
    tw.curve = eng::AnimationCurve::linear(0, 0, 1, 1);
    // Activation must not start the pass, since the tests choose the moment themselves.
    tw.awakePlay = false;
    if (out) *out = &o;
    return tw;
  }
  // Runs whole frames until the scaled clock gets there; the small slack keeps a rounding error
  // from adding one frame. It would never return with the time scale at 0.
  void stepTo(double clock) {
    while (eng::Time::time() < clock - 1e-9) world->step(kDt);
  }

  // Rebuilt by restartWorld(): the old world goes first, as only one is current.
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  // References taken from the old world, such as those returned by make, are dead after this call.
  void restartWorld() {
    world.reset();
    world = std::make_unique<eng::World>();
  }
};

TEST_F(ComponentTweenTest, APositionPassStartsAtFromAndFinishesOnceOnTheLastFrame) {
  eng::SceneObject* o = nullptr;
  auto& tw = make<Olo_PositionTween>(PlayType::One, 2, &o);
  tw.fromVector = {0, 0, 0};
  tw.toVector = {4, 0, 0};
  o->setActive(true);
  int finishes = 0, finishings = 0;
  eng::SceneObject* finished = nullptr;
  tw.AddOnFinished([&] { ++finishes; });
  tw.onFinishing.add([&](eng::SceneObject* s) {
    ++finishings;
    finished = s;
  });
  // Moves the object away from the start, so that the jump made by Play can be seen.
  o->transform().localPosition({9, 9, 9});
  tw.Play();
  EXPECT_EQ(tw.value(), glm::vec3(0)) << "Play puts the object at the start first";

  struct Sample {
    double clock;
    float x;
    int finishes;
  } samples[] = {{0.5, 1, 0}, {1.9375, 3.875f, 0}, {2, 4, 1}, {3, 4, 1}};
  for (const Sample& s : samples) {
    stepTo(s.clock);
    EXPECT_FLOAT_EQ(tw.value().x, s.x) << "at " << s.clock;
    EXPECT_EQ(finishes, s.finishes) << "at " << s.clock;
    EXPECT_EQ(finishings, s.finishes) << "at " << s.clock;
  }
  EXPECT_EQ(finished, o);
  // Finishing also switches the component off, not just the pass.
  EXPECT_FALSE(tw.enabled());
  EXPECT_FALSE(tw.isPlaying());
}

TEST_F(ComponentTweenTest, PingPongAndLoopNeverFinish) {
  struct Case {
    PlayType type;
    std::vector<std::pair<double, float>> samples;
  } cases[] = {
      {PlayType::PingPong, {{0.5, 0.5f}, {1, 1}, {1.25, 0.75f}, {2, 0}, {2.25, 0.25f}}},
      {PlayType::Loop, {{0.5, 0.5f}, {1, 1}, {1.25, 0.25f}, {2, 1}, {2.25, 0.25f}}},
  };
  // Both types read 1 at 1 s, then part: at 1.25 s ping-pong has come back to 0.75 while the loop
  // has started over and reads 0.25. The loop shows the full end value at 2 s too, and wraps only
  // in the frame after.
  for (const Case& c : cases) {
    restartWorld();
    eng::SceneObject* o = nullptr;
    auto& tw = make<Olo_PositionTween>(c.type, 1, &o);
    tw.toVector = {1, 0, 0};
    o->setActive(true);
    int finishes = 0;
    tw.onFinishing.add([&](eng::SceneObject*) { ++finishes; });
    tw.Play();
    for (auto [clock, x] : c.samples) {
      while (eng::Time::time() < clock - 1e-9) world->step(kDt);
      EXPECT_FLOAT_EQ(tw.value().x, x) << static_cast<int>(c.type) << " at " << clock;
    }
    EXPECT_EQ(finishes, 0);
  }
}

TEST_F(ComponentTweenTest, AZeroLengthPassEndsInItsFirstFrame) {
  eng::SceneObject* o = nullptr;
  auto& tw = make<Olo_ScaleTween>(PlayType::One, 0, &o);
  tw.toVector = {3, 3, 3};
  o->setActive(true);
  int finishes = 0;
  tw.AddOnFinished([&] { ++finishes; });
  tw.Play();
  world->step(kDt);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(3));
  EXPECT_EQ(finishes, 1);
}

TEST_F(ComponentTweenTest, RotateAndScaleWriteLocalOrWorldValues) {
  eng::SceneObject& parent = world->createObject("Parent");
  parent.transform().eulerAngles({0, 90, 0});
  eng::SceneObject* o = nullptr;
  auto& rotate = make<Olo_RotateTween>(PlayType::One, 1, &o);
  o->transform().setParent(&parent.transform(), false);
  rotate.toVector = {0, 0, 40};
  rotate.isLocal = false;
  o->setActive(true);
  // Applies the halfway point at once, 40 x 0.5 = 20 degrees, with no world step. Had the value
  // been written as a local rotation, the parent's 90 degree yaw would show up in y.
  rotate.PlayAtTime(0.5f);
  const glm::vec3 angles = o->transform().eulerAngles();
  EXPECT_NEAR(angles.z, 20.0f, 1e-3f);
  EXPECT_NEAR(angles.y, 0.0f, 1e-3f) << "world angles, not stacked on the parent's";

  // This makes a second object and points o at it, so the scale checks no longer concern the
  // rotated one.
  auto& scale = make<Olo_ScaleTween>(PlayType::One, 1, &o);
  scale.fromVector = {1, 1, 1};
  scale.toVector = {2, 4, 6};
  o->setActive(true);
  scale.PlayAtTime(0.5f);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(1.5f, 2.5f, 3.5f));
}

TEST_F(ComponentTweenTest, CurrentValueHelpersFollowIsLocal) {
  eng::SceneObject& parent = world->createObject("Parent");
  parent.transform().position({10, 0, 0});
  eng::SceneObject* o = nullptr;
  auto& tw = make<Olo_PositionTween>(PlayType::One, 1, &o);
  o->transform().setParent(&parent.transform(), false);
  o->transform().localPosition({1, 0, 0});
  // isLocal is still at its default here, so the local x of 1 is taken; once it is false the same
  // object reads as 10 + 1 = 11.
  tw.SetStartToCurrentValue();
  EXPECT_EQ(tw.fromVector, glm::vec3(1, 0, 0));
  tw.isLocal = false;
  tw.SetEndToCurrentValue();
  EXPECT_EQ(tw.toVector, glm::vec3(11, 0, 0));
  // fromVector still holds (1, 0, 0), which is now written as a world position. The preview then
  // goes halfway from 1 to 11, which is 6.
  tw.SetCurrentValueToStart();
  EXPECT_EQ(o->transform().position(), glm::vec3(1, 0, 0));
  tw.previewValue(0.5f);  // no curve on the preview path
  EXPECT_EQ(o->transform().position(), glm::vec3(6, 0, 0));
}

// Keeps the fake targets installed during each test. As a member of the derived class it is built
// after the world and destroyed before it.
class ComponentColorTweenTest : public ComponentTweenTest {
 protected:
  tween_test::InstalledFakeTargets installed;
};

TEST_F(ComponentColorTweenTest, ColourAndAlphaReachEveryTargetUnclamped) {
  using namespace tween_test;
  eng::SceneObject* o = nullptr;
  auto& color = make<Olo_ColorTween>(PlayType::One, 1, &o);
  auto& graphic = o->addComponent<FakeGraphic>();
  auto& renderer = o->addComponent<FakeRenderer>();
  auto& sprite = o->addComponent<FakeSprite>();
  auto& particles = o->addComponent<FakeParticles>();
  color.fromColor = eng::Color(0, 0, 0, 0);
  // Going past 1 makes a clamp visible: a clamped write would read 1.0.
  color.toColor = eng::Color(1.3f, 1.3f, 1.3f, 1.3f);
  o->setActive(true);
  color.PlayAtTime(1);
  const eng::Color bright(1.3f, 1.3f, 1.3f, 1.3f);
  EXPECT_EQ(graphic.color, bright);
  EXPECT_EQ(renderer.mainColor, bright) << "material and sprite both, unlike the runtime track";
  EXPECT_EQ(sprite.color, bright);
  EXPECT_EQ(particles.startColor, bright);

  // The object is already active, so the component is created before the fields below are set;
  // PlayAtTime afterwards applies them without a step.
  auto& alpha = o->addComponent<Olo_AlphaTween>();
  alpha.curve = eng::AnimationCurve::linear(0, 0, 1, 1);
  alpha.fromAlpha = 0;
  alpha.toAlpha = 1.3f;
  graphic.color = eng::Color(0.1f, 0.2f, 0.3f, 0.4f);
  alpha.PlayAtTime(1);
  EXPECT_EQ(graphic.color, eng::Color(0.1f, 0.2f, 0.3f, 1.3f));
  // The component tween changes the alpha of the main colour, where the runtime's alpha track uses
  // the tint.
  EXPECT_FLOAT_EQ(renderer.mainColor.a, 1.3f);
  EXPECT_FLOAT_EQ(sprite.color.a, 1.3f);
  EXPECT_FLOAT_EQ(particles.startColor.r, 1.3f) << "rgb kept";
}

TEST_F(ComponentColorTweenTest, ATargetDestroyedLaterIsSkipped) {
  using namespace tween_test;
  eng::SceneObject* o = nullptr;
  auto& color = make<Olo_ColorTween>(PlayType::One, 1, &o);
  auto& graphic = o->addComponent<FakeGraphic>();
  o->setActive(true);
  color.PlayAtTime(0.5f);  // binds
  // The tween has already bound this component, so the next call meets a target that died in
  // between. The reference graphic must not be used from here on.
  world->destroyNow(graphic);
  color.PlayAtTime(1);  // must not touch the dead component
  EXPECT_EQ(o->getComponent<FakeGraphic>(), nullptr);
}

TEST_F(ComponentColorTweenTest, RandomStartHoldsTheStartValueForUpToOnePass) {
  eng::Random::seed(11);
  for (bool lgnoreTimeScale : {true, false}) {
    restartWorld();
    eng::SceneObject* o = nullptr;
    auto& alpha = make<Olo_AlphaTween>(PlayType::One, 1, &o);
    alpha.isStartRandomValue = true;
    alpha.lgnoreTimeScale = lgnoreTimeScale;
    auto& graphic = o->addComponent<tween_test::FakeGraphic>();
    o->setActive(true);
    // Slow the game before starting: the delay is still counted on the tween's own clock.
    eng::Time::timeScale(0.5f);
    for (int i = 0; i < 8; ++i) world->step(kDt);
    alpha.Play();
    // With lgnoreTimeScale true the tween counts on scaled game time, with false on unscaled time.
    // After 8 frames at half speed the two clocks read 0.25 and 0.5, so measuring on the wrong one
    // would shift the delay by 0.25 s.
    const double now = lgnoreTimeScale ? eng::Time::time() : eng::Time::unscaledTime();
    const double delay = alpha.playTimeNote - now;
    EXPECT_GE(delay, -1e-6);
    EXPECT_LE(delay, 1.0 + 1e-6);
    world->step(kDt);
    // One frame moves either clock by at most 0.0625 s, so a delay above 0.1 s is certain to be
    // still running after the step. Shorter delays may already have ended and are not checked.
    if (delay > 0.1) {
      EXPECT_FLOAT_EQ(graphic.color.a, 0.0f) << "held at the start value";
    }
  }
}

}  // namespace
