#pragma once
// A world whose scenes come from scene texts, with the navigation cache in a fresh folder
// and the in-run cache emptied, so every test sees its own builds. The standard level is the
// floor-with-wall of nav_test_scene.h written as a scene file: a 40 x 40 walkable plane and a
// 20 x 3 x 1 wall across x = -10..10 at z = 0, an obstacle by its box collider.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/nav/navigation.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"

namespace eng::test {

inline constexpr const char* kFloorWithWallScene = R"({"objects": [
  {"name": "Navigation", "components": [{"type": "NavMeshSettings", "fields": {
     "agentRadius": 0.5, "agentHeight": 2, "agentMaxClimb": 0.4, "agentMaxSlope": 45, "cellSize": 0.25}}]},
  {"name": "Ground", "components": [
     {"type": "NavMeshSource", "fields": {"mesh": {"mesh": {"generator": "plane", "size": [40, 40]}}}}]},
  {"name": "Wall", "transform": {"position": [0, 1.5, 0]}, "components": [
     {"type": "BoxCollider", "fields": {"size": [20, 3, 1]}},
     {"type": "NavMeshSource", "fields": {"kind": "Obstacle"}}]}
]})";

class NavSceneFixture : public ::testing::Test {
 protected:
  NavSceneFixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : tag)
      if (c == '/') c = '_';
    cacheDir_ =
        std::filesystem::temp_directory_path() / ("farshot_nav_" + std::to_string(::getpid()) + "_" + tag);
    std::filesystem::remove_all(cacheDir_);
    previousDir_ = Navigation::cacheDirectory();
    Navigation::cacheDirectory(cacheDir_);
    Navigation::clearMemoryCache();
    scene("FloorWithWall", kFloorWithWallScene);
  }
  ~NavSceneFixture() override {
    for (const auto& [name, text] : texts_) SceneRegistry::remove(name);
    Navigation::cacheDirectory(previousDir_);
    Navigation::clearMemoryCache();
    std::error_code ec;
    std::filesystem::remove_all(cacheDir_, ec);
  }

  // Registers (or replaces) scene NAME built from `text`.
  void scene(const std::string& name, std::string text) {
    const bool known = texts_.count(name) > 0;
    texts_[name] = std::move(text);
    if (known) return;
    SceneRegistry::add(name, [this, name](Scene& s, std::string& error) {
      std::vector<std::string> problems;
      const bool ok =
          loadSceneText(texts_[name], "scenes/" + name + ".scene.json", s, TemplateCache::global(), problems);
      if (!ok) error = problems.empty() ? "failed" : problems.front();
      return ok;
    });
  }

  const std::filesystem::path& cacheDir() const { return cacheDir_; }

  std::map<std::string, std::string> texts_;
  std::filesystem::path cacheDir_, previousDir_;
  World world;
};

}  // namespace eng::test
