/*
 * Runs scene loads through an eng::World and checks when the switch happens, what survives it and
 * what a failed load leaves behind. Scenes are builder functions registered by name: each fills
 * the Scene it is given and reports success through its return value and an error string. Recorder
 * components write tagged lines to a journal shared by the tests, which is how the order of
 * lifecycle calls is read back. A load queued with loadScene takes effect inside world.step, so a
 * test has to step before it looks at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "recorder.h"

namespace {

using test::journal;
using test::Recorder;

class SceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::registerRecorder();
    eng::SceneRegistry::add("TestA", [](eng::Scene& s, std::string&) {
      auto& o = s.createObject("RootA");
      o.addComponent<Recorder>().tag = "a";
      o.createChild("Child").addComponent<Recorder>().tag = "a.child";
      return true;
    });
    eng::SceneRegistry::add("TestB", [](eng::Scene& s, std::string&) {
      s.createObject("RootB").addComponent<Recorder>().tag = "b";
      return true;
    });
    eng::SceneRegistry::add("Broken", [](eng::Scene& s, std::string& error) {
      // The object is created before the failure is reported, so the failure test can check that a
      // half-built scene never gets as far as a journal line.
      s.createObject("Half").addComponent<Recorder>().tag = "half";
      error = "broken on purpose";
      return false;
    });
  }
  void SetUp() override { journal().clear(); }
  eng::World world;
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
  ASSERT_TRUE(world.loadSceneNow("TestA"));
  auto& keeper = world.createObject("Keeper");
  keeper.addComponent<Recorder>().tag = "keep";
  world.keepAcrossLoads(keeper);
  eng::Ref<eng::SceneObject> oldRoot(world.find("/RootA"));
  ASSERT_TRUE(oldRoot);
  world.step(0.016);
  // Drops the lines written while TestA and the keeper started, leaving those from the switch
  // onward.
  journal().clear();
  world.loadScene("TestB");
  EXPECT_TRUE(oldRoot);  // not yet: the switch waits for the end of the frame
  world.step(0.016);
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(world.activeScene().name(), "TestB");
  EXPECT_NE(world.find("/Keeper"), nullptr);
  EXPECT_TRUE(world.find("/Keeper")->persistent());
  // Old scene torn down before the new one starts.
  std::vector<std::string> tail(journal().end() - 6, journal().end());
  // Both disables come before the first destroy, parent before child each time, and only then does
  // the new scene create anything.
  EXPECT_EQ(tail, (std::vector<std::string>{"a.disable", "a.child.disable", "a.destroy", "a.child.destroy",
                                            "b.create", "b.enable"}));
}

TEST_F(SceneTest, FailedLoadLeavesTheRunningSceneAndLogs) {
  ASSERT_TRUE(world.loadSceneNow("TestA"));
  eng::LogCapture cap;
  world.loadScene("Broken");
  world.step(0.016);
  EXPECT_EQ(world.activeScene().name(), "TestA");
  EXPECT_NE(world.find("/RootA/Child"), nullptr);
  EXPECT_TRUE(cap.containsError("scene 'Broken' not loaded: broken on purpose"));
  // rfind with position 0 matches only at the start of the line, so npos means the line does not
  // carry the "half" tag.
  for (const auto& line : journal()) EXPECT_EQ(line.rfind("half", 0), std::string::npos) << line;
  world.loadScene("NoSuchScene");
  world.step(0.016);
  EXPECT_EQ(world.activeScene().name(), "TestA");
  EXPECT_TRUE(cap.containsError("scene 'NoSuchScene' not loaded"));
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndSwitches) {
  ASSERT_TRUE(world.loadSceneNow("TestA"));
  auto op = world.loadSceneAsync("TestB");
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  world.step(0.016);
  // The load spans two frames: the first step only moves the progress above zero, the second
  // finishes it and switches scenes.
  EXPECT_FALSE(op->isDone());
  EXPECT_GT(op->progress(), 0.0f);
  EXPECT_EQ(world.activeScene().name(), "TestA");
  world.step(0.016);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(world.activeScene().name(), "TestB");
}

TEST_F(SceneTest, DelayedCallAcrossASceneLoadDoesNotRun) {
  ASSERT_TRUE(world.loadSceneNow("TestA"));
  auto* r = world.find("/RootA")->getComponent<Recorder>();
  int calls = 0;
  struct Caller : eng::Component {
    // Points at the test's local counter, which can still be read after the Caller has gone with
    // its scene.
    int* n;
    void call() { ++*n; }
  };
  auto& c = r->sceneObject().addComponent<Caller>();
  c.n = &calls;
  c.invoke(&Caller::call, 0.5f);
  world.loadScene("TestB");
  // Ten steps of 0.1 s pass the 0.5 s delay, so a call that survived the switch would have been
  // counted.
  for (int i = 0; i < 10; ++i) world.step(0.1);
  EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

// Leaves the loading scene's roots from inside onCreate, that is, while those roots are still
// being started.
struct MovesItselfAcross : eng::Component {
  void onCreate() override { eng::World::current().keepAcrossLoads(sceneObject()); }
};

TEST(SceneStartTest, ARootThatMovesItselfAcrossLoadsDoesNotSkipTheNextRoot) {
  test::registerRecorder();
  eng::SceneRegistry::add("MovingFirst", [](eng::Scene& s, std::string&) {
    s.createObject("Mover").addComponent<MovesItselfAcross>();
    s.createObject("Next").addComponent<test::Recorder>().tag = "next";
    return true;
  });
  eng::World world;
  journal().clear();
  ASSERT_TRUE(world.loadSceneNow("MovingFirst"));
  // Mover has no Recorder, so the journal holds Next's lines alone; had Next been skipped it would
  // be empty.
  EXPECT_EQ(journal(), (std::vector<std::string>{"next.create", "next.enable"}));
  EXPECT_TRUE(world.find("/Mover")->persistent());
}

}  // namespace
