// The animator's skeletal side: joint channels (linear, step, rotations by the short way),
// 1D blends by a float whose motions share one phase, cross-fades, and clip events raised
// once each time playback passes them.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace {

using eng::ChannelInterpolation;
using eng::ChannelTarget;
using eng::JointChannel;

JointChannel slide(const char* path, float x0, float x1, float length,
                   ChannelInterpolation i = ChannelInterpolation::Linear) {
  return {path, ChannelTarget::Translation, i, {0, length}, {{x0, 0, 0, 0}, {x1, 0, 0, 0}}};
}

TEST(JointChannel, SamplesLinearStepAndHoldsTheEnds) {
  struct Case {
    ChannelInterpolation interpolation;
    float t;
    float x;
  } cases[] = {
      {ChannelInterpolation::Linear, -1, 2},  {ChannelInterpolation::Linear, 0.25f, 3},
      {ChannelInterpolation::Linear, 5, 6},   {ChannelInterpolation::Step, 0.25f, 2},
      {ChannelInterpolation::Step, 0.99f, 2}, {ChannelInterpolation::Step, 1, 6},
  };
  for (const Case& c : cases) {
    const JointChannel ch = slide("J", 2, 6, 1, c.interpolation);
    EXPECT_NEAR(ch.sample(c.t).x, c.x, 1e-5f) << "t " << c.t << " step " << (c.interpolation == ChannelInterpolation::Step);
  }
  JointChannel broken = slide("J", 2, 6, 1);
  broken.values.pop_back();
  EXPECT_EQ(broken.sample(0.5f), glm::vec4(0));
}

TEST(JointChannel, RotationsTurnTheShortWay) {
  // 170 degrees and -170 degrees about y, given with opposite quaternion signs: the middle is
  // 180 degrees, not 0.
  const glm::quat a = glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0));
  const glm::quat b = -glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 1, 0));
  const JointChannel ch{"J", ChannelTarget::Rotation, ChannelInterpolation::Linear, {0, 1},
                        {{a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}}};
  const glm::vec4 v = ch.sample(0.5f);
  const glm::vec3 fwd = glm::quat(v.w, v.x, v.y, v.z) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(fwd.z, -1, 1e-3f);
}

class AnimatorBlendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& o = world.createObject("Animal");
    o.createChild("Hip");
    o.setActive(false);
    anim = &o.addComponent<eng::Animator>();
    // Idle holds the hip at 0; walk slides it 0..1 over 1 s, run 0..3 over 0.5 s.
    eng::AnimationClip idle{"Idle", 2, true, {}, {}, {slide("Hip", 0, 0, 2)}, {}};
    eng::AnimationClip walk{"Walk", 1, true, {}, {}, {slide("Hip", 0, 1, 1)}, {{"Step", 0.5f}}};
    eng::AnimationClip run{"Run", 0.5f, true, {}, {}, {slide("Hip", 0, 3, 0.5f)}, {{"Gallop", 0.25f}}};
    eng::AnimationClip fall{"Fall", 1, false, {}, {}, {slide("Hip", 10, 10, 1)}, {{"Land", 0.8f}}};
    anim->clips = {idle, walk, run, fall};
    anim->states = {{"Move", "", "Speed", {{"Idle", 0}, {"Walk", 1}, {"Run", 4}}, 1}, {"Fall", "Fall", "", {}, 1}};
    anim->transitions = {{"", "Fall", eng::TransitionCondition::Trigger, "Dead", 0, 0.5f}};
    anim->onClipEvent.add([this](const std::string& e) { events.push_back(e); });
    o.setActive(true);
    hip = &o.find("Hip")->transform();
  }
  void frames(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  int count(const char* name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

  eng::World world;
  eng::Animator* anim = nullptr;
  eng::Transform* hip = nullptr;
  std::vector<std::string> events;
};

TEST_F(AnimatorBlendTest, TheFirstStateIsTheDefaultAndAPlainFloatPicksOneMotion) {
  frames(1);
  EXPECT_EQ(anim->currentState(), "Move");
  EXPECT_NEAR(hip->localPosition().x, 0, 1e-5f);  // Speed 0: idle alone
  anim->setFloat("Speed", 1);
  frames(5);  // the walk takes over the idle's phase (0.025 of a cycle) and adds 0.25 s
  EXPECT_NEAR(hip->localPosition().x, 0.275f, 1e-3f);
}

TEST_F(AnimatorBlendTest, BetweenThresholdsTheMotionsMixAndShareAPhase) {
  // Speed 1.75 lies a quarter of the way from walk (1) to run (4): the cycle lasts
  // 0.75 * 1 + 0.25 * 0.5 = 0.875 s, and the hip mixes walk and run at the same phase.
  anim->setFloat("Speed", 1.75f);
  frames(5, 0.0875);  // half a cycle
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(hip->localPosition().x, 0.75f * 0.5f + 0.25f * 1.5f, 1e-3f);
}

TEST_F(AnimatorBlendTest, PastTheLastThresholdThePlaybackSpeedsUp) {
  anim->setFloat("Speed", 8);  // twice the run's speed: twice its rate
  frames(5, 0.025);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(hip->localPosition().x, 1.5f, 1e-3f);
}

TEST_F(AnimatorBlendTest, TransitionsCrossFadeOverTheirDuration) {
  anim->setFloat("Speed", 1);
  frames(4);  // walk at 0.2 s
  anim->setTrigger("Dead");
  frames(1);  // the fade starts: 0.05 of 0.5 s
  EXPECT_EQ(anim->currentState(), "Fall");
  EXPECT_TRUE(anim->isInTransition());
  frames(4);  // 0.25 s into the fade: half walk (at 0.45 s), half fall (10)
  EXPECT_NEAR(hip->localPosition().x, 0.5f * 0.45f + 0.5f * 10, 1e-3f);
  frames(6);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_NEAR(hip->localPosition().x, 10, 1e-4f);
}

TEST_F(AnimatorBlendTest, EventsFireOncePerPassOfTheHeaviestMotion) {
  anim->setFloat("Speed", 1);
  frames(60);  // 3 s of walking: steps at 0.5, 1.5, 2.5
  EXPECT_EQ(count("Step"), 3);
  EXPECT_EQ(count("Gallop"), 0);
  anim->setFloat("Speed", 3.5f);  // the run weighs more now
  events.clear();
  frames(20);
  EXPECT_EQ(count("Step"), 0);
  EXPECT_GT(count("Gallop"), 0);
  // A one-shot raises its event once, and not again while it holds its last pose.
  anim->setTrigger("Dead");
  events.clear();
  frames(60);
  EXPECT_EQ(count("Land"), 1);
}

}  // namespace
