// Scene loading: a new scene is built into a staging scene first, so a scene that fails
// to build leaves the running one untouched; only then is the old scene destroyed and the
// new one started (onCreate/onEnable of every object, in hierarchy order).
#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {
namespace {

struct Registry {
  std::map<std::string, SceneBuilder> builders;
  std::function<bool(const std::string&, Scene&, std::string&)> fallback;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void SceneRegistry::add(const std::string& name, SceneBuilder builder) { registry().builders[name] = std::move(builder); }
void SceneRegistry::remove(const std::string& name) { registry().builders.erase(name); }
void SceneRegistry::setFallback(std::function<bool(const std::string&, Scene&, std::string&)> loader) {
  registry().fallback = std::move(loader);
}
bool SceneRegistry::has(const std::string& name) { return registry().builders.count(name) > 0; }

bool SceneRegistry::build(const std::string& name, Scene& scene, std::string& error) {
  Registry& r = registry();
  if (auto it = r.builders.find(name); it != r.builders.end()) return it->second(scene, error);
  if (r.fallback) return r.fallback(name, scene, error);
  error = "no scene of that name";
  return false;
}

void World::loadScene(const std::string& name) { pendingLoad_ = name; }

std::shared_ptr<AsyncLoad> World::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->sceneName_ = name;
  asyncLoads_.push_back(op);
  return op;
}

bool World::loadSceneNow(const std::string& name) {
  if (!buildStaging(name)) return false;
  activateStaging();
  return true;
}

bool World::buildStaging(const std::string& name) {
  staging_ = std::make_unique<Scene>(name);
  std::string error;
  if (!SceneRegistry::build(name, *staging_, error)) {
    log::error("scene '", name, "' not loaded: ", error.empty() ? "the scene could not be built" : error,
               "; the current scene keeps running");
    staging_.reset();
    return false;
  }
  return true;
}

void World::activateStaging() {
  for (std::size_t guard = 0; !active_->roots_.empty() && guard < 1'000'000; ++guard)
    destroyNow(*active_->roots_.back());
  active_ = std::move(staging_);
  active_->live_ = true;
  // A snapshot: an onCreate may move its root to the persistent set or add roots.
  std::vector<Ref<SceneObject>> roots;
  roots.reserve(active_->roots_.size());
  for (auto& r : active_->roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (SceneObject* o = r.get()) refreshLifecycle(*o);
  runHooks(FramePhase::SceneLoaded);
  sceneLoaded.raise(*active_);
}

void World::runSceneLoad() {
  if (!pendingLoad_.empty()) {
    const std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    if (buildStaging(name)) activateStaging();
  }
  advanceAsyncLoads();
}

void World::advanceAsyncLoads() {
  for (std::size_t i = 0; i < asyncLoads_.size();) {
    AsyncLoad& op = *asyncLoads_[i];
    if (op.stage_ == 0) {
      op.stage_ = 1;
      if (buildStaging(op.sceneName_)) {
        op.progress_ = 0.9f;  // built; the switch happens at the end of the next frame
        ++i;
        continue;
      }
      op.failed_ = true;
      op.done_ = true;
    } else if (op.stage_ == 1 && staging_) {
      activateStaging();
      op.progress_ = 1.0f;
      op.done_ = true;
    } else {
      op.failed_ = true;
      op.done_ = true;
    }
    asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace eng
