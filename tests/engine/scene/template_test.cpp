// Templates: read once and cached as trees that never run, copied into scenes as instances
// with overrides, and copied by game code through TemplateRef fields; references inside a
// copy point into that copy.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/template_cache.h"
#include "scene_test_types.h"

namespace {

using scenetest::Everything;
using scenetest::Target;

// An enemy whose root component points at its own child, and whose child points at the root.
constexpr std::string_view kEnemy = R"({
  "components": [{"type": "TestTarget", "fields": {"score": 1, "head": {"ref": "/Enemy/Head"}}}],
  "children": [
    {"name": "Head", "components": [{"type": "TestEverything", "fields": {
      "object": {"ref": "/Enemy"}, "target": {"ref": "/Enemy"}, "label": "template"}}]},
    {"name": "Gun", "layer": 4, "children": [{"name": "Muzzle"}]}
  ]})";

// Each test gets a new fixture, and so its own world and content folder, while the type registry
// and TemplateCache::global() are shared by the whole process. Members are destroyed in reverse
// order, the content folder before the world.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenetest::registerTypes();
    eng::installSceneFileLoader();
    // kEnemy gives its root no name, so the root takes the file's name. The references
    // "/Enemy/Head" and "/Enemy" inside it depend on that: writing it under another name would
    // leave them pointing at nothing.
    content.templ("Enemy", kEnemy);
  }
  eng::World world;
  scenetest::ContentFolder content;
};

TEST_F(TemplateTest, InstancesCopyTheTemplateAndApplyTheirOverrides) {
  // The first instance is renamed E1 and changes something at each level; the second keeps
  // everything, even the name Enemy. Override paths start below the instance's root, and an
  // override without a path means the root itself. References written in the scene are scene
  // paths, such as "/Other" or "/E1/Gun/Muzzle".
  content.scene("Field", R"({"objects": [
    {"name": "Other"},
    {"instance": "Enemy", "name": "E1", "transform": {"position": [5, 0, 0]},
     "overrides": [
       {"component": "TestTarget", "fields": {"score": 9}},
       {"path": "Gun/Muzzle", "active": false},
       {"path": "Head", "component": "TestEverything", "fields": {"label": "changed", "object": {"ref": "/Other"}}}],
     "components": [{"type": "TestEverything", "fields": {"object": {"ref": "/E1/Gun/Muzzle"}}}],
     "children": [{"name": "Extra"}]},
    {"instance": "Enemy"}
  ]})");
  ASSERT_TRUE(world.loadSceneNow("Field"));
  eng::SceneObject* e1 = world.find("/E1");
  eng::SceneObject* e2 = world.find("/Enemy");
  ASSERT_TRUE(e1 && e2);

  auto* t1 = e1->getComponent<Target>();
  EXPECT_EQ(t1->score, 9);
  EXPECT_EQ(t1->head.get(), e1->find("Head"));  // the copy's own head, not the template's
  EXPECT_EQ(e1->transform().localPosition(), glm::vec3(5, 0, 0));
  EXPECT_FALSE(e1->find("Gun/Muzzle")->activeSelf());
  EXPECT_EQ(e1->find("Gun")->layer(), 4);
  EXPECT_EQ(e1->children().back()->name(), "Extra");  // after the template's children
  auto* head1 = e1->find("Head")->getComponent<Everything>();
  EXPECT_EQ(head1->label, "changed");
  EXPECT_EQ(head1->object.get(), world.find("/Other"));
  // Only label and object were overridden on Head, so target still comes from the template's
  // "/Enemy" and must now mean E1's root.
  EXPECT_EQ(head1->target.get(), t1);
  // E1's root has no TestEverything from the template, so this is the one the instance added. Its
  // reference leads to a child copied from the template.
  EXPECT_EQ(e1->getComponents<Everything>().front()->object.get(), e1->find("Gun/Muzzle"));

  // The second instance and the cached template are untouched by the first one's overrides.
  EXPECT_EQ(e2->getComponent<Target>()->score, 1);
  EXPECT_TRUE(e2->find("Gun/Muzzle")->activeSelf());
  EXPECT_EQ(e2->getComponent<Target>()->head.get(), e2->find("Head"));
  std::vector<std::string> problems;
  // Both instances were made from this cached tree, so an override written into the source instead
  // of the copy would show up here.
  eng::SceneObject* cached = eng::TemplateCache::global().load("Enemy", problems);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->getComponent<Target>()->score, 1);
  EXPECT_EQ(cached->find("Head")->getComponent<Everything>()->label, "template");
  EXPECT_FALSE(cached->getComponent<Target>()->created());  // a cached template never runs
}

TEST_F(TemplateTest, ReferencesInsideACopiedTemplatePointIntoTheCopy) {
  content.scene("Spawner", R"({"objects": [{"name": "Spawner", "components": [
      {"type": "TestEverything", "fields": {"prefab": {"template": "Enemy"}}}]}]})");
  ASSERT_TRUE(world.loadSceneNow("Spawner"));
  auto* spawner = world.find("/Spawner")->getComponent<Everything>();
  ASSERT_TRUE(spawner->prefab);
  // Two copies from one prefab: with a single one, a reference that leaked into another copy could
  // not be noticed.
  eng::SceneObject* a = world.instantiate(*spawner->prefab.get());
  eng::SceneObject* b = world.instantiate(*spawner->prefab.get());
  ASSERT_TRUE(a && b);
  for (eng::SceneObject* copy : {a, b}) {
    auto* t = copy->getComponent<Target>();
    EXPECT_EQ(t->head.get(), copy->find("Head"));
    auto* h = copy->find("Head")->getComponent<Everything>();
    EXPECT_EQ(h->object.get(), copy);
    EXPECT_EQ(h->target.get(), t);
    // Unlike the tree in the cache, a copy made by the world does run.
    EXPECT_TRUE(t->created());
  }
  EXPECT_NE(a->find("Head"), b->find("Head"));
  // Redirecting the copies' references must leave the source alone, or the next copy would start
  // from a template pointing into an older copy.
  EXPECT_EQ(spawner->prefab.get()->getComponent<Target>()->head.get(), spawner->prefab.get()->find("Head"));
}

TEST_F(TemplateTest, ATemplateIsReadOnceUntilTheCacheIsCleared) {
  std::vector<std::string> problems;
  eng::TemplateCache& cache = eng::TemplateCache::global();
  eng::SceneObject* first = cache.load("Enemy", problems);
  // Rewrites the file while its tree is cached. The next load must still return the old pointer,
  // and only the load after clear() may see the new name.
  content.templ("Enemy", R"({"name": "Changed"})");
  EXPECT_EQ(cache.load("Enemy", problems), first);
  EXPECT_EQ(cache.nameOf(*first), "Enemy");
  eng::TemplateRef held(first);
  // From here on first dangles, so the test asks only the handle. Comparing it with the newly
  // loaded pointer would prove nothing either, since the allocator may reuse the address.
  cache.clear();
  EXPECT_FALSE(held);  // the handle reads absent once the tree is gone
  eng::SceneObject* again = cache.load("Enemy", problems);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->name(), "Changed");
  // The same list went through all three loads, so this covers each of them.
  EXPECT_TRUE(problems.empty());
}

TEST_F(TemplateTest, TemplateFilesDefaultTheirRootNameAndMayBeInstancesThemselves) {
  // With no name given, the root is called after the last part of the path: "Targets/Ring" becomes
  // "Ring".
  content.templ("Targets/Ring", R"({"components": [{"type": "TestTarget", "fields": {"score": 3}}]})");
  // A template built on another one: GoldRing takes the component from Ring and overrides its
  // score of 3 with 30, while Ring's own tree has to stay at 3.
  content.templ("Targets/GoldRing", R"({"instance": "Targets/Ring", "name": "GoldRing",
      "overrides": [{"component": "TestTarget", "fields": {"score": 30}}]})");
  std::vector<std::string> problems;
  eng::SceneObject* ring = eng::TemplateCache::global().load("Targets/Ring", problems);
  eng::SceneObject* gold = eng::TemplateCache::global().load("Targets/GoldRing", problems);
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list when both loads succeed.
  ASSERT_TRUE(ring && gold) << problems.front();
  EXPECT_EQ(ring->name(), "Ring");
  EXPECT_EQ(gold->getComponent<Target>()->score, 30);
  EXPECT_EQ(ring->getComponent<Target>()->score, 3);
}

TEST_F(TemplateTest, LoadTemplateLogsOneLineForABrokenOrMissingTemplate) {
  content.templ("Broken", R"({"components": [{"type": "Nope"}]})");
  for (int attempt = 0; attempt < 2; ++attempt) {  // the failure is remembered, with its reason
    // A new capture for each attempt, so the count of one line is per attempt and not a running
    // total.
    eng::LogCapture cap;
    EXPECT_EQ(eng::loadTemplate("Broken"), nullptr);
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_TRUE(
        cap.containsError("templates/Broken.json: /components/0/type: unknown component type \"Nope\""))
        << cap.errors().front();
  }
  eng::LogCapture cap;
  EXPECT_EQ(eng::loadTemplate("Missing"), nullptr);
  EXPECT_TRUE(cap.containsError("no template \"Missing\""));
}

TEST_F(TemplateTest, ATemplateWrittenBackReadsAsTheSameTemplate) {
  std::vector<std::string> problems;
  eng::SceneObject* enemy = eng::TemplateCache::global().load("Enemy", problems);
  ASSERT_TRUE(enemy);
  eng::LogCapture cap;
  // The capture above is already listening, so a reference the writer cannot express would be seen
  // as a logged error.
  const std::string text = eng::writeObjectJson(*enemy);
  EXPECT_TRUE(cap.errors().empty());
  // Its references to its own root are written as paths, not as its own name (a cycle).
  EXPECT_EQ(text.find("\"template\": "), std::string::npos) << text;
  content.templ("Copy", text);
  eng::SceneObject* copy = eng::TemplateCache::global().load("Copy", problems);
  ASSERT_TRUE(copy) << problems.front();
  EXPECT_EQ(copy->getComponent<Target>()->head.get(), copy->find("Head"));
  // Writing the copy must give the same text again. Anything lost or changed in reading would show
  // up as a difference between the two strings.
  EXPECT_EQ(eng::writeObjectJson(*copy), text);
}

}  // namespace
