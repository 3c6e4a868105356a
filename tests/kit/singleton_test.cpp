/*
 * Checks how a component class reaches its one registered instance through a static accessor.
 * Creation on an active object registers it, a later one of the same class replaces it, and
 * unloading its scene clears the slot. Show and Hide act on the registered instance, whichever
 * object they are called through.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "kit/olo_component_singleton_object.h"

namespace {

using farshot::Olo_ComponentSingletonObject;

struct PanelA : Olo_ComponentSingletonObject<PanelA> {};
struct PanelB : Olo_ComponentSingletonObject<PanelB> {};
// Counts the Show calls that reach the override; the base call is still needed, as it does the
// actual showing.
struct Showing : Olo_ComponentSingletonObject<Showing> {
  int shows = 0;
  void Show() override {
    Olo_ComponentSingletonObject<Showing>::Show();
    ++shows;
  }
};

TEST(SingletonTest, AbsentBeforeCreationAndShowHideDoNothing) {
  eng::World world;
  EXPECT_EQ(PanelA::instance(), nullptr);
  auto& o = world.createObject("O");
  o.setActive(false);
  auto& p = o.addComponent<PanelA>();  // inactive: not created, not registered
  EXPECT_EQ(PanelA::instance(), nullptr);
  p.Show();  // acts on the registered instance only: none
  EXPECT_FALSE(o.activeSelf());
}

TEST(SingletonTest, LastCreatedWinsAndSlotsArePerClass) {
  eng::World world;
  auto& a1 = world.createObject("A1").addComponent<PanelA>();
  auto& a2 = world.createObject("A2").addComponent<PanelA>();
  EXPECT_EQ(PanelA::instance(), &a2);
  auto& b = world.createObject("B").addComponent<PanelB>();
  EXPECT_EQ(PanelA::instance(), &a2);
  EXPECT_EQ(PanelB::instance(), &b);
  a1.Hide();  // hides the registered one, a2
  EXPECT_FALSE(a2.sceneObject().activeSelf());
  EXPECT_TRUE(a1.sceneObject().activeSelf());
  a1.Show();
  EXPECT_TRUE(a2.sceneObject().activeSelf());
}

TEST(SingletonTest, AbsentAfterTheSceneIsUnloadedUntilANewOneRegisters) {
  // Scenes are built by registered callbacks, so both names must be added before the world loads
  // them.
  eng::SceneRegistry::add("SingletonScene", [](eng::Scene& s, std::string&) {
    s.createObject("S").addComponent<Showing>();
    return true;
  });
  eng::SceneRegistry::add("EmptyScene", [](eng::Scene&, std::string&) { return true; });
  eng::World world;
  ASSERT_TRUE(world.loadSceneNow("SingletonScene"));
  ASSERT_NE(Showing::instance(), nullptr);
  world.loadSceneNow("EmptyScene");
  EXPECT_EQ(Showing::instance(), nullptr);
  world.loadSceneNow("SingletonScene");
  ASSERT_NE(Showing::instance(), nullptr);
  Showing::instance()->Hide();
  Showing::instance()->Show();
  // The reload made a new component, so its count started at 0 and holds just the one Show above.
  EXPECT_EQ(Showing::instance()->shows, 1);
}

}  // namespace
