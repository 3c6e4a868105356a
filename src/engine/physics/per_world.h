#pragma once
// PerWorld<T>: one T for each live World, made on first use and owned by that world's frame
// hooks, so it goes when the world goes: after the world's objects, whose components may
// still call into it while they are torn down. A later world (even at the same address) gets
// a fresh T. The physics and navigation scenes live this way; the components that register
// with a T keep a weak_ptr to it. Main thread only.
//
// T is constructed from World&; if it has `void install(World&, const std::shared_ptr<T>&)`,
// that adds its own frame hooks (capturing the shared_ptr keeps it alive as well).
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace eng {

template <class T>
class PerWorld {
 public:
  // The current world's T, made on first use; nullptr when there is no world.
  std::shared_ptr<T> get() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    if (auto found = find(*w)) return found;
    auto state = std::make_shared<T>(*w);
    entries_.push_back({w, state});
    // The owning hook: the world's hook table outlives every object of the world.
    w->addPhaseHook(FramePhase::SceneLoaded, [state] {});
    if constexpr (requires { state->install(*w, state); }) state->install(*w, state);
    return state;
  }

  // The current world's T if it has been made; never makes one.
  std::shared_ptr<T> peek() {
    World* w = World::currentOrNull();
    return w ? find(*w) : nullptr;
  }

 private:
  struct Entry {
    World* world;
    std::weak_ptr<T> state;
  };

  std::shared_ptr<T> find(World& w) {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.state.expired(); }),
        entries_.end());
    for (const Entry& e : entries_)
      if (e.world == &w) return e.state.lock();
    return nullptr;
  }

  std::vector<Entry> entries_;
};

}  // namespace eng
