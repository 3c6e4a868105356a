/*
 * Runs the frame and keeps the list of registered components. Each step advances the clocks, then
 * runs starts, updates, sequences, delayed calls and late updates, and only then handles pending
 * destroys and scene loads, before rendering. Components are held as raw pointers in one list,
 * with further lists of indices into it. Removal leaves a null hole, and compaction at the end of
 * the frame closes the holes and rebuilds the index lists.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world_internal.h"

namespace eng {
namespace {
World* gCurrent = nullptr;
}

World::World() : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("Persistent")) {
  // Worlds can nest: the newest becomes current, and its destructor puts the previous one back.
  previous_ = gCurrent;
  gCurrent = this;
  active_->live_ = true;
  persistent_->live_ = true;
  Time::reset();
}

World::~World() {
  // Quitting and the resets below happen while this world is still current, because object
  // destructors look it up to unregister their components. That is why previous_ is restored last.
  if (!quitting_) quit();
  for (auto& s : sequences_)
    if (s->top) s->top.destroy();
  sequences_.clear();
  calls_.clear();
  staging_.reset();
  active_.reset();
  persistent_.reset();
  gCurrent = previous_;
}

World& World::current() {
  assert(gCurrent && "No World: create an eng::World first (the app makes one; tests make their own)");
  return *gCurrent;
}

World* World::currentOrNull() { return gCurrent; }

void World::addPhaseHook(FramePhase phase, std::function<void()> hook) { hooks_[phase].push_back(std::move(hook)); }

void World::runHooks(FramePhase phase) {
  auto it = hooks_.find(phase);
  if (it == hooks_.end()) return;
  // The size is read on every turn, so a hook added to this phase runs in the same pass. Calling a
  // copy keeps the running function alive if the vector reallocates.
  for (std::size_t i = 0; i < it->second.size(); ++i) {
    auto hook = it->second[i];  // a hook may add hooks
    hook();
  }
}

void World::step(double realSeconds) {
  Time::advance(realSeconds);
  {
    FrameProfile::Scope game(FrameSection::Update);
    runHooks(FramePhase::Input);
    runStarts();
    runUpdates(false);
    runHooks(FramePhase::AfterUpdate);
    runSequences();
    runDelayedCalls();
    runUpdates(true);
    runHooks(FramePhase::AfterLateUpdate);
    runPendingDestroys();
    runSceneLoad();
    // Compaction moves slots, so it waits until the passes that work on components are over.
    compactComponents();
  }
  runHooks(FramePhase::Render);
}

void World::quit() {
  if (quitting_) return;
  // Set before any callback runs, so a quit called from within one returns at once.
  quitting_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->created_) c->onApplicationQuit();
  for (Scene* s : {active_.get(), persistent_.get()}) {
    while (!s->roots_.empty()) destroyNow(*s->roots_.back());
  }
  staging_.reset();
}

void World::registerComponent(Component& c) {
  c.listIndex_ = components_.size();
  const auto index = static_cast<std::uint32_t>(components_.size());
  components_.push_back(&c);
  ++liveComponents_;
  unstarted_.push_back(index);
  if (c.updates_) updaters_.push_back(index);
  if (c.lateUpdates_) lateUpdaters_.push_back(index);
}

void World::unregisterComponent(Component& c) {
  // The slot must still hold this very component, so a second call, or one for a component that
  // was not registered, changes no list or count.
  if (c.listIndex_ < components_.size() && components_[c.listIndex_] == &c) {
    // Nulling rather than erasing keeps the indices of all other components valid until
    // compaction.
    components_[c.listIndex_] = nullptr;
    --liveComponents_;
    componentsDirty_ = true;
  }
  c.listIndex_ = SIZE_MAX;
}

void World::compactComponents() {
  if (!componentsDirty_ && !listsDirty_) return;
  if (componentsDirty_) {
    // Slides live entries down in order: [A, null, B] becomes [A, B], and B's index goes from 2 to
    // 1.
    std::size_t out = 0;
    for (Component* c : components_) {
      if (!c) continue;
      c->listIndex_ = out;
      components_[out++] = c;
    }
    components_.resize(out);
  }
  // The old indices may point at moved slots, so all three lists are rebuilt from the components'
  // current flags.
  unstarted_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const Component* c = components_[i];
    const auto index = static_cast<std::uint32_t>(i);
    if (!c->started_) unstarted_.push_back(index);
    if (c->updates_) updaters_.push_back(index);
    if (c->lateUpdates_) lateUpdaters_.push_back(index);
  }
  componentsDirty_ = false;
  listsDirty_ = false;
}

SceneObject& World::createObject(std::string name, Transform* parent) {
  if (parent) return parent->sceneObject().createChild(std::move(name));
  return active_->createObject(std::move(name));
}

SceneObject* World::find(std::string_view path) const {
  // The active scene is searched first, so its object wins when both scenes have the same path.
  if (SceneObject* o = active_->find(path)) return o;
  return persistent_->find(path);
}

void World::keepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  if (object.parent()) {
    log::error("'", object.name(), "' is not a root object; its root '", object.transform().root().sceneObject().name(),
               "' is kept across loads instead");
    root = &object.transform().root().sceneObject();
  }
  Scene* from = root->scene();
  // A root without a scene, or one already in the persistent scene, is left where it is.
  if (!from || from == persistent_.get()) return;
  if (auto owned = from->releaseRoot(*root)) persistent_->adoptRoot(std::move(owned));
}

}  // namespace eng
