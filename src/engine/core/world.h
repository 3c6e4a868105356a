#pragma once
// World: the running game. Owns the active scene, the persistent set and the frame
// loop; drives every component's lifecycle, the step sequences, the delayed calls,
// destruction and scene loading. One world exists at a time (World::current()); tests
// make their own.
//
// One frame (step): clocks -> input phase hooks -> onStart of new components ->
// updates (creation order) -> due sequences and delayed calls -> late updates ->
// pending destructions -> a requested scene load -> render phase hooks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"

namespace eng {

namespace detail {
struct SequenceState;
struct DelayedCall;
}  // namespace detail

// Builds a scene by name into a staging scene; false (with a reason) leaves the running
// scene as it was.
using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;

// Scenes that code builds (tests, the built-in start-up), and the fallback that reads
// scene files. Registered once at start-up; looked up at each load.
class SceneRegistry {
 public:
  static void add(const std::string& name, SceneBuilder builder);
  static void remove(const std::string& name);
  static void setFallback(std::function<bool(const std::string& name, Scene&, std::string& error)> loader);
  static bool has(const std::string& name);
  static bool build(const std::string& name, Scene& scene, std::string& error);
};

class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class World;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  int stage_ = 0;
};

enum class FramePhase { Input, AfterUpdate, AfterLateUpdate, Render, SceneLoaded };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static World* currentOrNull();

  // --- Frame
  void step(double realSeconds);
  // Quit: onApplicationQuit to everyone, then every object is destroyed.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  void requestQuit() { quitRequested_ = true; }
  // Quit because the game cannot go on: the app exits with `status` and tells the player `why`.
  void requestQuit(int status, std::string why) {
    quitRequested_ = true;
    exitStatus_ = status;
    exitReason_ = std::move(why);
  }
  int exitStatus() const { return exitStatus_; }
  const std::string& exitReason() const { return exitReason_; }

  // Hooks the app and engine subsystems (input, UI, physics, renderer) add per phase.
  void addPhaseHook(FramePhase phase, std::function<void()> hook);

  // --- Scenes
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Replaces the running scene at the end of this frame (the last request wins).
  void loadScene(const std::string& name);
  // Loads over the next frames; the operation reports 0..1 and switches when done.
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
  // Builds and starts a scene at once (start-up, tests). False leaves the current one.
  bool loadSceneNow(const std::string& name);
  Event<void(Scene&)> sceneLoaded;

  // Keeps a root object (and its children) across scene loads.
  void keepAcrossLoads(SceneObject& root);

  // A new root object in the active scene, or a child of `parent`.
  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  // "/Root/Child" in the active scene, then in the persistent set.
  SceneObject* find(std::string_view path) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    if (T* t = active_->findComponent<T>(includeInactive)) return t;
    return persistent_->findComponent<T>(includeInactive);
  }

  // Copies a template tree with its components and field values; references inside
  // the copy point into the copy. Under `parent` the local placement is kept.
  SceneObject* instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject* instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent = nullptr);

  // Destruction at the end of the frame, or after `delay` seconds of game time.
  void destroy(SceneObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  // Destruction now, inside the current call (avoid during iteration of the target).
  void destroyNow(SceneObject& object);
  void destroyNow(Component& component);

  // --- Used by SceneObject, Component and Sequence.
  void registerComponent(Component& c);
  void refreshLifecycle(SceneObject& root);
  void notifyChildrenChanged(SceneObject* parent);
  SequenceId startSequence(Component& owner, Sequence sequence);
  void stopSequence(Component& owner, SequenceId id);
  void stopAllSequences(const Component& owner);
  std::size_t runningSequenceCount(const Component& owner) const;
  void scheduleCall(Component& owner, std::function<void()> fn, float delay,
                    const std::array<unsigned char, 2 * sizeof(void*)>& key);
  void cancelCalls(const Component& owner, const std::array<unsigned char, 2 * sizeof(void*)>& key,
                   bool matchKey);
  std::size_t pendingCalls(const Component& owner, const std::array<unsigned char, 2 * sizeof(void*)>& key,
                           bool matchKey) const;
  void unregisterComponent(Component& c);
  // A component's base update or lateUpdate ran: the visit lists drop it at the frame's end.
  void noteHookless() { listsDirty_ = true; }

  std::size_t componentCount() const { return liveComponents_; }

 private:
  void runStarts();
  void runUpdates(bool late);
  void runSequences();
  void runDelayedCalls();
  void runPendingDestroys();
  void runSceneLoad();
  void advanceAsyncLoads();
  void runHooks(FramePhase phase);
  void compactComponents();
  bool buildStaging(const std::string& name);
  void activateStaging();
  void destroyTree(SceneObject& object);
  void deliverDisable(SceneObject& object, bool stopSequences);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> staging_;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  std::size_t liveComponents_ = 0;
  bool componentsDirty_ = false;
  // What each frame visits, as indices into components_ in creation order: the components not
  // started yet, and those that may have an update or a late update. A hunt's thousands of
  // renderers and colliders have neither, and are then never touched by the frame loop.
  std::vector<std::uint32_t> unstarted_;
  std::vector<std::uint32_t> updaters_;
  std::vector<std::uint32_t> lateUpdaters_;
  bool listsDirty_ = false;
  std::vector<std::unique_ptr<detail::SequenceState>> sequences_;
  std::vector<std::unique_ptr<detail::DelayedCall>> calls_;
  struct PendingDestroy {
    Ref<Object> target;
    bool isObject;
    double at;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  std::map<FramePhase, std::vector<std::function<void()>>> hooks_;
  SequenceId nextSequenceId_ = 1;
  std::uint64_t nextCallId_ = 1;
  bool quitRequested_ = false;
  int exitStatus_ = 0;
  std::string exitReason_;
  bool quitting_ = false;
  World* previous_ = nullptr;
};

}  // namespace eng
