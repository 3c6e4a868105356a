/*
 * Fixes the order in which component hooks run as objects are created, switched on and off,
 * stepped, destroyed and quit. Each test sets up objects with recorders, triggers a change and
 * compares the shared journal with the exact list of expected lines. Many clear the journal midway
 * so that only the change under test is compared.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "recorder.h"

using eng::SceneObject;
using eng::World;
using test::journal;
using test::Recorder;

namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::registerRecorder();
    journal().clear();
  }
  // On an active object the create and enable hooks run inside addComponent, before the tag and
  // the enabled flag are set here. Tests that need either in place first deactivate the object,
  // add the recorder, then activate it.
  Recorder& add(SceneObject& o, const std::string& tag, bool enabled = true) {
    auto& r = o.addComponent<Recorder>();
    r.tag = tag;
    if (!enabled) r.enabled(false);
    return r;
  }
  World world;
};

TEST_F(LifecycleTest, AddingToActiveObjectCreatesAndEnablesThenStartsBeforeFirstUpdate) {
  auto& o = world.createObject("A");
  // The tag is set after addComponent, so the first hooks carry the default tag.
  add(o, "a");
  EXPECT_EQ(journal(), (Lines{"r.create", "r.enable"}));
  journal().clear();
  world.step(0.016);
  world.step(0.016);
  // Start comes once, ahead of the first update; the second step brings only update and late.
  EXPECT_EQ(journal(), (Lines{"a.start", "a.update", "a.late", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
  auto& o = world.createObject("A");
  o.setActive(false);
  add(o, "a");
  world.step(0.016);
  EXPECT_TRUE(journal().empty());
  o.setActive(true);
  EXPECT_EQ(journal(), (Lines{"a.create", "a.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNeitherEnabledNorStarted) {
  auto& o = world.createObject("A");
  o.setActive(false);
  auto& r = add(o, "a", false);
  o.setActive(true);
  world.step(0.016);
  // Being disabled holds back enable and start, but not create.
  EXPECT_EQ(journal(), (Lines{"a.create"}));
  journal().clear();
  r.enabled(true);
  world.step(0.016);
  EXPECT_EQ(journal(), (Lines{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
  auto& p = world.createObject("P");
  auto& c = p.createChild("C");
  p.setActive(false);
  add(p, "p");
  add(c, "c");
  p.setActive(true);
  EXPECT_EQ(journal(), (Lines{"p.create", "p.enable", "c.create", "c.enable"}));
  journal().clear();
  p.setActive(false);
  EXPECT_EQ(journal(), (Lines{"p.disable", "c.disable"}));
  journal().clear();
  world.step(0.016);
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(c.activeInHierarchy());
  // The child keeps its own flag; only its effective state follows the parent.
  EXPECT_TRUE(c.activeSelf());
}

TEST_F(LifecycleTest, DestroyDuringUpdateHappensAtEndOfFrameWithDisableThenDestroy) {
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  a.setActive(false);
  b.setActive(false);
  auto& ra = add(a, "a");
  add(b, "b");
  a.setActive(true);
  b.setActive(true);
  // Gets the start hooks out of the way, so the step under test records only updates and the
  // destruction.
  world.step(0.016);
  ra.onUpdate = [&](Recorder&) { world.destroy(b); };
  journal().clear();
  eng::Ref<SceneObject> rb(&b);
  world.step(0.016);
  // b still updates this frame: destruction waits for the end of the frame.
  EXPECT_EQ(journal(), (Lines{"a.update", "b.update", "a.late", "b.late", "b.disable", "b.destroy"}));
  EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, DestroyAfterDelayFollowsGameTime) {
  auto& a = world.createObject("A");
  eng::Ref<SceneObject> ref(&a);
  world.destroy(a, 0.5f);
  // Four steps reach 0.4 s, short of the 0.5 s delay. The fifth lands at about 0.5 s, where
  // rounding may leave the sum just under, so a sixth follows before the check.
  for (int i = 0; i < 4; ++i) world.step(0.1);
  EXPECT_TRUE(ref);
  world.step(0.1);
  world.step(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, QuitSendsQuitThenDisableAndDestroy) {
  auto& a = world.createObject("A");
  a.setActive(false);
  add(a, "a");
  a.setActive(true);
  journal().clear();
  world.quit();
  EXPECT_EQ(journal(), (Lines{"a.quit", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, ChildAddedAndRemovedNotifiesParent) {
  auto& p = world.createObject("P");
  p.setActive(false);
  add(p, "p");
  p.setActive(true);
  journal().clear();
  auto& c = p.createChild("C");
  world.destroyNow(c);
  // One line for the child's creation and one for its destruction.
  EXPECT_EQ(journal(), (Lines{"p.children", "p.children"}));
}

// Activation walks the components in order, and the first one switches the object off inside its
// create hook. The walk has to stop there: the hider is not enabled and b is not even created.
TEST_F(LifecycleTest, HookThatDeactivatesItsOwnObjectStopsTheWalk) {
  class SelfHider : public eng::Component {
   public:
    void onCreate() override {
      journal().push_back("hider.create");
      sceneObject().setActive(false);
    }
    void onEnable() override { journal().push_back("hider.enable"); }
  };
  auto& o = world.createObject("A");
  o.setActive(false);
  o.addComponent<SelfHider>();
  add(o, "b");
  o.setActive(true);
  EXPECT_EQ(journal(), (Lines{"hider.create"}));
  EXPECT_FALSE(o.activeSelf());
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
  auto& a = world.createObject("A");
  a.setActive(false);
  auto& ra = add(a, "a");
  a.setActive(true);
  world.step(0.016);
  // The callback runs on each update of a, so without this flag the second step would spawn
  // another object.
  bool spawned = false;
  ra.onUpdate = [&](Recorder&) {
    if (spawned) return;
    spawned = true;
    auto& n = world.createObject("N");
    n.setActive(false);
    add(n, "n");
    n.setActive(true);
  };
  journal().clear();
  world.step(0.016);
  world.step(0.016);
  // n is created in the middle of a's update, yet gets no late update in that frame. In the next
  // frame its start runs before a's update, because starts come ahead of all updates.
  EXPECT_EQ(journal(), (Lines{"a.update", "n.create", "n.enable", "a.late", "n.start", "a.update", "n.update",
                              "a.late", "n.late"}));
}

}  // namespace
