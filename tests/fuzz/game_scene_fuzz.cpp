// libFuzzer target over the game itself (scripts/fuzz builds and runs it): the input is a scene
// file read with every component type of the game registered and the shipped content under it
// (templates, materials, models, sounds), so the game's own field readers run. A scene that
// loads goes live in one long-lived world, as the game's would, and plays a few frames: the
// components' creation, start, update and destruction hooks run on whatever the fields say.
// Whatever the bytes, nothing may crash, leak or trip a sanitizer. The seed corpus is the
// shipped scenes and one scene per shipped template (scripts/fuzz writes those).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/navigation.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_cache.h"
#include "engine/store/prefs_store.h"

namespace {

constexpr const char* kScene = "FuzzInput";
constexpr int kFrames = 4;

std::string& input() {
  static std::string text;
  return text;
}

eng::World& world() {
  static eng::World* w = [] {
    eng::log::setSink([](eng::LogLevel, std::string_view) {});  // bad input is expected here
    eng::setContentRoot(FARSHOT_FUZZ_CONTENT_DIR);
    eng::PrefsStore::instance().open(":memory:");
    eng::installSceneFileLoader();
    eng::SceneRegistry::add(kScene, [](eng::Scene& scene, std::string& error) {
      std::vector<std::string> problems;
      if (eng::loadSceneText(input(), eng::sceneFileName(kScene), scene, eng::TemplateCache::global(),
                             problems))
        return true;
      error = problems.empty() ? "not loaded" : problems.front();
      return false;
    });
    auto* made = new eng::World();  // lives for the whole run, like the game's
    eng::installNavigation();
    return made;
  }();
  return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::World& w = world();
  input().assign(reinterpret_cast<const char*>(data), size);
  // A scene that paused the game must not leave the next input frozen.
  eng::Time::timeScale(1);
  if (w.loadSceneNow(kScene))
    for (int i = 0; i < kFrames; ++i) w.step(1.0 / 30.0);
  return 0;
}
