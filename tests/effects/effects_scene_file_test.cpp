// Both dressing components as a scene file names them.
#include <gtest/gtest.h>

#include "effects/game_background_renderer.h"
#include "effects/random_sprite.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"

namespace {

// Loads a scene text that names both dressing components, steps one frame and checks that each
// found its partners and started without an error. The text goes through a builder in the scene
// registry, so the components are created from their type names and fields as they would be from a
// file. The three null sprites keep the list from being empty without needing any image assets.
constexpr const char* kScene = R"({"objects": [
  {"name": "BackgroundCamera", "components": [{"type": "Camera"}, {"type": "GameBackgroundRenderer"}],
   "children": [{"name": "Quad", "transform": {"position": [0, 0, 5]},
                 "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]},
  {"name": "Decoration", "components": [{"type": "SpriteRenderer"},
                                        {"type": "RandomSprite", "fields": {"sprites": [null, null, null]}}]}
]})";

TEST(EffectsSceneFileTest, ASceneFileBuildsAndStartsBothComponents) {
  eng::Time::reset();
  eng::SceneRegistry::add("EffectsScene", [](eng::Scene& scene, std::string& error) {
    // This cache serves one load only, so nothing from it carries over to another test.
    eng::TemplateCache templates;
    std::vector<std::string> problems;
    const bool ok = eng::loadSceneText(kScene, "scenes/EffectsScene.scene.json", scene, templates, problems);
    // The loader collects a list of problems but the registry takes one string, so the first is
    // passed on, with a fixed word in case the list is empty.
    if (!ok) error = problems.empty() ? "failed" : problems.front();
    return ok;
  });
  eng::World world;
  eng::LogCapture cap;
  ASSERT_TRUE(world.loadSceneNow("EffectsScene"));
  world.step(1.0 / 60);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
  auto* bg = world.findComponent<farshot::GameBackgroundRenderer>();
  ASSERT_NE(bg, nullptr);
  ASSERT_NE(bg->m_backgroundMesh.get(), nullptr);
  // The scene text gives the filter no mesh, so the four vertices must come from the component.
  EXPECT_EQ(bg->m_backgroundMesh->sharedMesh()->vertexCount(), 4u);
  EXPECT_TRUE(bg->m_camera->orthographic());
  auto* random = world.findComponent<farshot::RandomSprite>();
  ASSERT_NE(random, nullptr);
  // Null entries still count as entries, so the list keeps its length.
  EXPECT_EQ(random->sprites.size(), 3u);
  EXPECT_NE(random->spriteRender.get(), nullptr);
  eng::SceneRegistry::remove("EffectsScene");
}

}  // namespace
