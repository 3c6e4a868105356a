// Target motion: animations freeze while a shot flies and go on where their clocks are at
// the shooter's reset; dropped targets fall from the sky at their rules' heights, intervals
// and spots, and landed ones are hidden and reused last first.
#include "targets/shooting_target_setting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "kit/tweens/olo_transform_tweens.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "match/fire_data.h"
#include "shooter/shooting_player_controller.h"
#include "targets/shooting_target.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

using Type = ShootingTargetSetting::TargetSettingType;

// Each test makes a setting with setting(), or by hand where it must lack templates, and steps the
// world. The shooter's two events come from fire() and reset() through a disabled controller, so
// no real shot is needed. Dropped targets are copies of the plate template and are found by its
// name.
class TargetSettingTest : public testing::TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    eng::Random::seed(7);
    // The shooter's events are raised by hand: only its publisher side matters here.
    rig_ = &world().createObject("Rig").addComponent<ShootingPlayerController>();
    rig_->enabled(false);  // never builds its gun (it has no gun root), so it logs nothing
    plate_ = &makeTemplate("Plate");
    plate_->addComponent<ShootingTarget>().targetType = ShootingTarget::ShootingTargetType::Mesh;
  }

  // A setting at depth z, its fields in place before it first runs.
  ShootingTargetSetting& setting(Type type, float z, int movers = 0, float moveTime = 18) {
    // Inactive until every field and mover is in place; otherwise the setting could run its first
    // frame with default values and no animations.
    eng::SceneObject& o = world().createObject("Setting");
    o.setActive(false);
    o.transform().position(glm::vec3(1, 0, z));
    ShootingTargetSetting& s = o.addComponent<ShootingTargetSetting>();
    s.type = type;
    s.moveTime = moveTime;
    s.spawnTarget = {eng::TemplateRef(plate_)};
    for (int i = 0; i < movers; ++i) {
      Olo_TweenRuntime& r = o.createChild("Mover" + std::to_string(i)).addComponent<Olo_TweenRuntime>();
      // Each mover goes from 0 to 10 along x in 10 s at an even pace, so its x reads directly as
      // seconds into the pass.
      r.animationTime = 10;
      r.playType = Olo_TweenRuntime::PlayType::Loop;
      Olo_Tween track;
      track._curve = eng::AnimationCurve::linear(0, 0, 1, 1);
      track._fromVector = glm::vec3(0);
      track._toVector = glm::vec3(10, 0, 0);
      r.tweens.push_back(track);
    }
    o.setActive(true);
    return s;
  }
  // Dropped copies are scene roots that keep the template's name. The template itself is not among
  // them: a setting that drops nothing leaves this list empty.
  std::vector<eng::SceneObject*> plates() {
    std::vector<eng::SceneObject*> out;
    for (const auto& root : world().activeScene().roots())
      if (root->name() == "Plate") out.push_back(root.get());
    return out;
  }
  void fire() {
    // The shot lives only for this call, so a listener may read it but must not keep the pointer.
    FireData shot;
    rig_->onFire.raise(&shot);
  }
  void reset() { rig_->onResetPlayer.raise(); }

  ShootingPlayerController* rig_ = nullptr;
  eng::SceneObject* plate_ = nullptr;
};

TEST_F(TargetSettingTest, AShotFreezesTheAnimationsAndTheResetShowsThemWhereTheirClocksAre) {
  ShootingTargetSetting& s = setting(Type::Standard, 20, 2);
  step();
  ASSERT_EQ(s.tweenRuntings.size(), 2u);
  ASSERT_NE(s.moveTran(), nullptr);
  // The moving transform is that of the first animation; the second one is frozen and freed with
  // it but does not define it.
  EXPECT_EQ(s.moveTran(), &s.tweenRuntings[0]->transform());
  eng::Transform& mover = *s.moveTran();
  // With the first frame of 0.05 s this makes 3 s.
  stepFor(2.95);  // 3 s into a 10 s pass
  EXPECT_NEAR(mover.localPosition().x, 3.0f, 0.06f);

  fire();
  for (const auto& r : s.tweenRuntings) EXPECT_FALSE(r->enabled());
  stepFor(2.0);
  EXPECT_NEAR(mover.localPosition().x, 3.0f, 0.06f) << "frozen while the shot flies";

  reset();
  for (const auto& r : s.tweenRuntings) EXPECT_TRUE(r->enabled());
  step();
  // 3 s before the shot, 2 s frozen and one frame of 0.05 s: the clock ran on while the animation
  // was disabled, so the mover jumps ahead instead of resuming at 3.
  EXPECT_NEAR(mover.localPosition().x, 5.05f, 0.06f) << "5 s into the pass, not where it froze";
  EXPECT_TRUE(plates().empty()) << "a Standard setting never drops targets";
}

TEST_F(TargetSettingTest, ADisabledSettingIgnoresTheShooterAndHearsItAgainWhenEnabled) {
  ShootingTargetSetting& s = setting(Type::Standard, 20, 1);
  step();
  // Disabling has to drop the subscription, or this shot would still freeze the mover.
  s.enabled(false);
  fire();
  EXPECT_TRUE(s.tweenRuntings[0]->enabled()) << "not listening while disabled";
  s.enabled(true);
  fire();
  EXPECT_FALSE(s.tweenRuntings[0]->enabled()) << "listening again once enabled";
  reset();
  EXPECT_TRUE(s.tweenRuntings[0]->enabled());
  // One subscription each, however often it was enabled.
  EXPECT_EQ(rig_->onFire.size(), 1u);
  EXPECT_EQ(rig_->onResetPlayer.size(), 1u);
}

TEST_F(TargetSettingTest, WithoutAnimationsThereIsNoMovingTransform) {
  ShootingTargetSetting& s = setting(Type::Standard, 20);
  step();
  // Callers must be ready for null: a setting without animations has nothing that moves.
  EXPECT_EQ(s.moveTran(), nullptr);
  fire();
  reset();  // nothing to freeze or free
}

// The first frame drops twice, one target from 12 and one from 20, so a target is already part of
// the way down when the level begins.
TEST_F(TargetSettingTest, TheFirstFrameLeavesTwoTargetsFallingFromTwelveAndTwenty) {
  ShootingTargetSetting& s = setting(Type::SpawnTarget, 30);
  step();
  const auto dropped = plates();
  ASSERT_EQ(dropped.size(), 2u);
  // In the order of dropping: the lower start belongs to the first target only.
  const float starts[] = {ShootingTargetSetting::kFirstSpawnHeight, ShootingTargetSetting::kSpawnHeight};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto tweens = dropped[i]->getComponents<Olo_PositionTween>();
    ASSERT_EQ(tweens.size(), 1u);
    const Olo_PositionTween& t = *tweens.back();
    EXPECT_FLOAT_EQ(t.fromVector.y, starts[i]);
    // Every fall ends at -1, and x and z are the same at both ends, so the target comes straight
    // down over moveTime, 18 s here.
    EXPECT_FLOAT_EQ(t.toVector.y, -1.0f);
    EXPECT_FLOAT_EQ(t.toVector.x, t.fromVector.x);
    EXPECT_FLOAT_EQ(t.toVector.z, t.fromVector.z);
    EXPECT_FLOAT_EQ(t.animationTime, 18.0f);
    EXPECT_TRUE(t.isPlaying());
    // x is absolute, z near the setting's own.
    EXPECT_LE(std::abs(t.fromVector.x), 3.0f);
    EXPECT_LE(std::abs(t.fromVector.z - 30.0f), 2.0f);
  }
  // The copy must already be at its start in the frame it appears, not at the place where it was
  // made.
  EXPECT_LE(dropped[0]->transform().position().y, 12.0f) << "never shown above its new start";
  step();
  EXPECT_LT(dropped[0]->transform().position().y, 12.0f) << "on its way down";
  EXPECT_GE(s.spawnTimeInterval, 5.0f);
  EXPECT_LE(s.spawnTimeInterval, 8.0f);
}

TEST_F(TargetSettingTest, LaterDropsComeFiveToEightSecondsApartAndKeepFallingThroughAShot) {
  // A fall of 1000 s means nothing lands during the test, so no target is reused and each drop
  // shows as one more plate.
  ShootingTargetSetting& s = setting(Type::SpawnTarget, 30, 0, 1000);
  step();
  std::vector<double> dropTimes;
  std::size_t seen = plates().size();
  eng::SceneObject* falling = plates().back();
  const float before = falling->transform().position().y;
  fire();  // falling targets ignore the freeze
  // 1200 frames are 60 s. Even at the longest interval that leaves room for seven drops, one more
  // than is asked for below.
  for (int i = 0; i < 1200; ++i) {
    step();
    if (plates().size() != seen) {
      dropTimes.push_back(eng::Time::time());
      seen = plates().size();
    }
  }
  EXPECT_LT(falling->transform().position().y, before);
  ASSERT_GE(dropTimes.size(), 6u);
  for (std::size_t i = 1; i < dropTimes.size(); ++i) {
    EXPECT_GE(dropTimes[i] - dropTimes[i - 1], 5.0 - 1e-6);
    // A drop can only happen on a frame, so it may come up to one frame after its interval has run
    // out.
    EXPECT_LE(dropTimes[i] - dropTimes[i - 1], 8.0 + kDt + 1e-6);
  }
  (void)s;
}

TEST_F(TargetSettingTest, LandedTargetsHideAndTheLastLandedIsReusedFirst) {
  // Falls of one second land well before the next drop is due, at least 5 s later, so only the
  // calls below take targets from the pool.
  ShootingTargetSetting& s = setting(Type::SpawnTarget, 30, 0, 1.0f);
  step();
  const auto first = plates();
  ASSERT_EQ(first.size(), 2u);
  stepFor(1.1);  // both landed
  ASSERT_EQ(s.hideTarget.size(), 2u);
  for (eng::SceneObject* p : first) EXPECT_FALSE(p->activeSelf());
  EXPECT_NEAR(first[1]->transform().position().y, -1.0f, 1e-4f) << "it landed before it hid";
  // Landed targets are added at the back and taken from the back. The pointers are read now
  // because SpawnTarget removes the entries.
  eng::SceneObject* landedLast = s.hideTarget.back().get();
  eng::SceneObject* landedFirst = s.hideTarget.front().get();

  EXPECT_EQ(s.SpawnTarget(), landedLast);
  EXPECT_TRUE(landedLast->activeSelf());
  // A reused target starts again from the regular height of 20; the 12 is for the first drop
  // alone.
  EXPECT_NEAR(landedLast->transform().position().y, 20.0f, 1e-4f);
  EXPECT_EQ(s.SpawnTarget(), landedFirst);
  EXPECT_EQ(plates().size(), 2u) << "reused, no new object";
  EXPECT_TRUE(s.hideTarget.empty());
  s.SpawnTarget();
  EXPECT_EQ(plates().size(), 3u) << "an empty pool makes a new copy";
}

TEST_F(TargetSettingTest, NothingToDropIsOneClearLineAndNoTarget) {
  // Capturing starts before the setting exists, so an error from its first frame is counted too.
  eng::LogCapture cap;
  // Made by hand because setting() would give it the plate template.
  eng::SceneObject& o = world().createObject("Empty");
  o.setActive(false);
  ShootingTargetSetting& s = o.addComponent<ShootingTargetSetting>();
  s.type = Type::SpawnTarget;
  o.setActive(true);
  step(3);
  // With no template the call returns null, and together with the three frames before it adds up
  // to a single error line.
  EXPECT_EQ(s.SpawnTarget(), nullptr);
  ASSERT_EQ(cap.errors().size(), 1u) << "said once, not at every drop";
  EXPECT_TRUE(cap.containsError("no spawnTarget templates"));
  EXPECT_TRUE(plates().empty());
}

}  // namespace
}  // namespace farshot
