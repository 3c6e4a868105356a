// The world's lifecycle driver: activation, enable/disable, starts, updates, destruction.
// Hooks may change the hierarchy they are called from (deactivate, destroy, add children),
// so every loop re-reads sizes and checks its handles after each hook.
#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/world_internal.h"

namespace eng {

// Brings a whole subtree in line with its current state, parents before children. Each hook is
// gated by a per-component flag, so calling this again on an unchanged tree delivers nothing
// twice. An object outside a live scene, or any object once the world is quitting, is treated like
// an inactive one.
void World::refreshLifecycle(SceneObject& obj) {
  Ref<SceneObject> guard(obj);
  const bool live = obj.scene() && obj.scene()->live() && !quitting_;
  if (!live || !obj.activeInHierarchy()) {
    deliverDisable(obj, true);
    return;
  }
  for (std::size_t i = 1; i < obj.components_.size(); ++i) {  // [0] is the transform
    Component* c = obj.components_[i].get();
    Ref<Component> rc(c);
    if (!obj.activeInHierarchy()) return;  // a hook deactivated us; that call handled the rest
    if (!c->created_ && !c->destroyRequested_) {
      c->created_ = true;
      c->onCreate();
      if (!rc || !guard) return;
    }
    // Tested afresh after onCreate, which may have disabled the component, deactivated the object
    // or requested destruction. The flag is set before the hook so that a nested refresh from
    // inside onEnable does not deliver it again.
    if (c->enabled_ && !c->enableDelivered_ && obj.activeInHierarchy() && !c->destroyRequested_) {
      c->enableDelivered_ = true;
      c->onEnable();
      if (!rc || !guard) return;
    } else if (!c->enabled_ && c->enableDelivered_) {
      c->enableDelivered_ = false;
      c->onDisable();
      if (!rc || !guard) return;
    }
  }
  for (std::size_t i = 0; i < obj.children_.size(); ++i) {
    refreshLifecycle(*obj.children_[i]);
    if (!guard) return;
  }
}

// Walks the subtree and sends onDisable only to components that had received onEnable, clearing
// the flag first so a nested call cannot repeat it. Sequences are cancelled even on components
// that were never enabled.
void World::deliverDisable(SceneObject& obj, bool stopSequences) {
  Ref<SceneObject> guard(obj);
  for (std::size_t i = 1; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    if (stopSequences) stopAllSequences(*c);
    if (c->enableDelivered_) {
      Ref<Component> rc(c);
      c->enableDelivered_ = false;
      c->onDisable();
      if (!guard) return;
    }
  }
  for (std::size_t i = 0; i < obj.children_.size(); ++i) {
    deliverDisable(*obj.children_[i], stopSequences);
    if (!guard) return;
  }
}

// Only enabled components hear of the change. The guard is tested before each step because a hook
// may destroy the parent, and its component list with it.
void World::notifyChildrenChanged(SceneObject* parent) {
  if (!parent) return;
  Ref<SceneObject> guard(parent);
  for (std::size_t i = 1; guard && i < parent->components_.size(); ++i)
    if (Component* c = parent->components_[i].get(); c->enableDelivered_) c->onChildrenChanged();
}

void World::runStarts() {
  // Components registered by an onStart wait for the next frame, as they always have; the
  // ones started here (or destroyed) leave the list, the rest keep their order.
  const std::size_t n = unstarted_.size();
  // Compacts in place: entries still waiting are written back to the front. With {4, 7, 9} where
  // only 7 is enabled, 7 starts and kept ends at 2; if 12 was appended meanwhile, erasing [2, 3)
  // leaves {4, 9, 12}.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t index = unstarted_[k];
    Component* c = index < components_.size() ? components_[index] : nullptr;
    if (!c || c->started_) continue;
    if (c->enableDelivered_) {
      c->started_ = true;
      c->onStart();
      continue;
    }
    unstarted_[kept++] = index;
  }
  unstarted_.erase(unstarted_.begin() + static_cast<std::ptrdiff_t>(kept),
                   unstarted_.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::runUpdates(bool late) {
  const std::vector<std::uint32_t>& list = late ? lateUpdaters_ : updaters_;
  // The length is fixed up front, so entries appended by an update are not visited in this pass. A
  // component enabled but not yet started is skipped until runStarts has reached it.
  const std::size_t n = list.size();
  for (std::size_t k = 0; k < n; ++k) {
    Component* c = components_[list[k]];
    if (!c || !c->enableDelivered_ || !c->started_) continue;
    if (late)
      c->lateUpdate();
    else
      c->update();
  }
}

void World::destroy(SceneObject& object, float delay) {
  // At time 10 a delay of 2.5 gives 12.5. Zero or a negative delay gives minus infinity, which is
  // due in the next destruction pass whatever the clock says.
  const double at = delay > 0 ? Time::time() + delay : -std::numeric_limits<double>::infinity();
  // Only an immediate request marks the object; one with a delay goes on receiving its hooks until
  // its time comes.
  if (delay <= 0) object.destroyRequested_ = true;
  pendingDestroys_.push_back({Ref<Object>(&object), true, at});
}

void World::destroy(Component& component, float delay) {
  if (dynamic_cast<Transform*>(&component)) {
    log::error("a Transform cannot be destroyed on its own; destroy its object '", component.name(), "'");
    return;
  }
  const double at = delay > 0 ? Time::time() + delay : -std::numeric_limits<double>::infinity();
  if (delay <= 0) component.destroyRequested_ = true;
  pendingDestroys_.push_back({Ref<Object>(&component), false, at});
}

void World::runPendingDestroys() {
  // Destroy hooks may ask for more destruction; those run in the same pass.
  for (int pass = 0; pass < 16 && !pendingDestroys_.empty(); ++pass) {
    std::vector<PendingDestroy> due;
    // Requests still in the future move to the front and stay; the due ones are moved out before
    // any hook runs, because hooks append to pendingDestroys_.
    auto keep = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(),
                                      [](const PendingDestroy& p) { return p.at > Time::time(); });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(pendingDestroys_.end()));
    pendingDestroys_.erase(keep, pendingDestroys_.end());
    if (due.empty()) break;
    for (auto& p : due) {
      Object* o = p.target.get();
      if (!o) continue;
      if (p.isObject)
        destroyNow(*static_cast<SceneObject*>(o));
      else
        destroyNow(*static_cast<Component*>(o));
    }
  }
}

// Delivers onDestroy parent first but frees nothing; destroyNow releases the whole tree
// afterwards, so the objects stay in place during the walk.
void World::destroyTree(SceneObject& obj) {
  Ref<SceneObject> guard(obj);
  for (std::size_t i = 1; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    c->destroyRequested_ = true;
    stopAllSequences(*c);
    cancelCalls(*c, {}, false);
    if (c->created_) {
      c->created_ = false;  // onDestroy once
      c->onDestroy();
      if (!guard) return;
    }
  }
  for (std::size_t i = 0; i < obj.children_.size(); ++i) {
    SceneObject& ch = *obj.children_[i];
    // Makes a destroyNow on this child from one of its hooks return at once instead of removing it
    // from the list being walked.
    ch.destroying_ = true;
    destroyTree(ch);
    if (!guard) return;
  }
}

// The order is fixed: onDisable for the whole tree, onDestroy for the whole tree, detach, free,
// then tell the parent. Hooks therefore run while the hierarchy is still intact.
void World::destroyNow(SceneObject& obj) {
  if (obj.destroying_) return;
  obj.destroying_ = true;
  obj.destroyRequested_ = true;
  Ref<SceneObject> guard(obj);
  deliverDisable(obj, true);
  if (!guard) return;
  destroyTree(obj);
  if (!guard) return;

  // Read before the object is freed, since the notification at the end still needs it.
  SceneObject* parent = obj.parent_;
  std::unique_ptr<SceneObject> owned;
  if (parent) {
    auto& list = parent->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &obj; });
    if (it != list.end()) {
      owned = std::move(*it);
      list.erase(it);
    }
  } else if (obj.scene_) {
    owned = obj.scene_->releaseRoot(obj);
  }
  owned.reset();
  notifyChildrenChanged(parent);
}

void World::destroyNow(Component& c) {
  if (dynamic_cast<Transform*>(&c)) return;
  SceneObject& obj = c.sceneObject();
  Ref<Component> guard(c);
  c.destroyRequested_ = true;
  stopAllSequences(c);
  cancelCalls(c, {}, false);
  if (c.enableDelivered_) {
    c.enableDelivered_ = false;
    c.onDisable();
    if (!guard) return;
  }
  if (c.created_) {
    c.created_ = false;
    c.onDestroy();
    if (!guard) return;
  }
  auto& list = obj.components_;
  // Looked up only now, because the hooks above may have added or removed components and shifted
  // positions.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it == list.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  unregisterComponent(*owned);
}

}  // namespace eng
