/*
 * Plays clips through an animator that declares no states, so each clip name doubles as a state
 * name. The fixture fills the animator on an inactive object and then activates it. Tests set
 * triggers and floats, step the world in 0.1 s frames, and read back the state and the child's
 * pose. A parameter takes effect in a later step, so a frame must run before its result is
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& o = world.createObject("Raptor");
    o.createChild("Body");
    o.setActive(false);
    anim = &o.addComponent<eng::Animator>();
    eng::AnimationClip walk{"Walk", 1.0f, true, {}, {}};
    walk.tracks.push_back({"Body", eng::AnimatedProperty::PositionY, eng::AnimationCurve::linear(0, 0, 1, 1)});
    eng::AnimationClip dead{"Dead", 0.5f, false, {}, {}};
    dead.tracks.push_back({"Body", eng::AnimatedProperty::RotationZ, eng::AnimationCurve::linear(0, 0, 0.5f, 90)});
    eng::AnimationClip alert{"Alert", 1.0f, true, {}, {}};
    eng::AnimationClip run{"Run", 1.0f, true, {}, {}};
    anim->clips = {walk, dead, alert, run};
    // An empty source state matches whatever is playing: the second test reaches Dead from Run
    // through it.
    anim->transitions = {
        {"", "Dead", eng::TransitionCondition::Trigger, "Dead", 0},
        {"Walk", "Alert", eng::TransitionCondition::Trigger, "Alert", 0},
        {"Alert", "Run", eng::TransitionCondition::Greater, "Speed", 0.5f},
    };
    o.setActive(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(0.1);
  }
  eng::World world;
  eng::Animator* anim = nullptr;
};

TEST_F(AnimatorTest, DefaultStateLoopsAndPosesTheChild) {
  frames(5);
  EXPECT_EQ(anim->currentState(), "Walk");
  auto* body = anim->sceneObject().find("Body");
  EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-3f);
  // Fifteen frames make 1.5 s, which the looping 1 s clip wraps back to 0.5.
  frames(10);
  EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-3f);  // looped
}

TEST_F(AnimatorTest, TriggerFiresItsClipOnceAndFloatsDriveTransitions) {
  frames(1);
  anim->setTrigger("Alert");
  frames(1);
  EXPECT_EQ(anim->currentState(), "Alert");
  EXPECT_FALSE(anim->isTriggerSet("Alert"));
  anim->setFloat("Speed", 0.06f);
  frames(2);
  EXPECT_EQ(anim->currentState(), "Alert");
  anim->setFloat("Speed", 1.0f);
  frames(1);
  EXPECT_EQ(anim->currentState(), "Run");
  anim->setTrigger("Dead");
  frames(1);
  EXPECT_EQ(anim->currentState(), "Dead");
  const float t = anim->stateTime();
  // One second is twice the length of Dead: its time runs on while the pose stays at the last key,
  // 90 degrees.
  frames(10);
  EXPECT_EQ(anim->currentState(), "Dead");  // the any-state trigger was consumed: no restart
  EXPECT_GT(anim->stateTime(), t);
  EXPECT_NEAR(anim->sceneObject().find("Body")->transform().localEulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(AnimatorTest, PausedGameHoldsThePose) {
  frames(3);
  const float t = anim->stateTime();
  eng::Time::timeScale(0);
  frames(5);
  EXPECT_FLOAT_EQ(anim->stateTime(), t);
}

}  // namespace
