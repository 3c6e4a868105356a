/*
 * Builds and tears down the tree of scene objects. An object owns its components and children,
 * while its parent, scene and transform are plain pointers that must be kept in step with that
 * ownership. Operations on a live tree link the new part in first and call the current world's
 * lifecycle refresh last, so the world sees finished links. Attaching a detached child only sets
 * links and leaves the world alone.
 */
#include "engine/core/scene_object.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace eng {

// The transform goes straight into slot 0 rather than through adoptComponent, so an object can be
// built while no world exists.
SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->object_ = this;
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
  // Children first, then components in reverse order, the transform last.
  children_.clear();
  World* w = World::currentOrNull();
  while (!components_.empty()) {
    // Unregistering comes before the pop because the world keeps a raw pointer to the component.
    if (w) w->unregisterComponent(*components_.back());
    components_.pop_back();
  }
}

void SceneObject::layer(int l) {
  if (l < 0 || l > 31) {
    log::error("layer ", l, " out of range 0..31 on '", name_, "'; kept ", layer_);
    return;
  }
  // Setting the layer it already has leaves the shared counter alone, so readers of
  // layerChangeCount don't look again for nothing.
  if (layer_ != l) ++layerChanges_;
  layer_ = l;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (World* w = World::currentOrNull()) w->refreshLifecycle(*this);
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* cur = this;
  // Empty parts and "." are skipped, so "../A//B" goes to the parent, then its child A, then B. An
  // empty path gives this object itself.
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Going above a root makes cur null, which ends the loop and returns null.
      cur = cur->parent_;
      continue;
    }
    const SceneObject* next = nullptr;
    // Among children with the same name the first in sibling order wins.
    for (const auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
  std::string p = "/" + name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

SceneObject& SceneObject::createChild(std::string childName) {
  auto child = std::make_unique<SceneObject>(std::move(childName));
  SceneObject& ref = *child;
  child->parent_ = this;
  child->layer_ = layer_;
  child->scene_ = scene_;
  child->transform().parentChanged();
  children_.push_back(std::move(child));
  if (World* w = World::currentOrNull()) {
    w->notifyChildrenChanged(this);
    w->refreshLifecycle(ref);
  }
  return ref;
}

SceneObject& SceneObject::attachDetachedChild(std::unique_ptr<SceneObject> child) {
  SceneObject& ref = *child;
  child->parent_ = this;
  child->transform().parentChanged();
  // The subtree may have been built under another scene pointer or none, so every descendant is
  // updated as well.
  child->setSceneRecursive(scene_);
  children_.push_back(std::move(child));
  return ref;
}

Component& SceneObject::adoptComponent(std::unique_ptr<Component> component) {
  assert(component && "adoptComponent needs a component");
  assert(!dynamic_cast<Transform*>(component.get()) && "an object has exactly one Transform, made with it");
  Component& ref = *component;
  ref.object_ = this;
  components_.push_back(std::move(component));
  World* w = World::currentOrNull();
  assert(w && "No World: create an eng::World before adding components");
  // Registration gives the component its slot in the world's list before the lifecycle refresh
  // looks at this object.
  w->registerComponent(ref);
  w->refreshLifecycle(*this);
  return ref;
}

bool SceneObject::persistent() const {
  World* w = World::currentOrNull();
  return w && scene_ == &w->persistentScene();
}

void SceneObject::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

}  // namespace eng
