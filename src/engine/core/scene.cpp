/*
 * Keeps a scene's root objects in order, owns them through unique_ptr and finds objects by path.
 * Roots enter through adoptRoot and leave through releaseRoot, which passes ownership to the
 * caller.
 */
#include "engine/core/scene.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {

Scene::~Scene() { roots_.clear(); }

SceneObject& Scene::createObject(std::string objectName) {
  auto o = std::make_unique<SceneObject>(std::move(objectName));
  SceneObject& ref = *o;
  adoptRoot(std::move(o));
  if (live_)
    if (World* w = World::currentOrNull()) w->refreshLifecycle(ref);
  return ref;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> root) {
  root->parent_ = nullptr;
  root->transform().parentChanged();
  root->setSceneRecursive(this);
  roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject& root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == &root) {
      auto owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  return nullptr;
}

std::size_t Scene::rootIndex(const SceneObject& root) const {
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == &root) return i;
  // An object that is not a root also answers 0, the same as the first root.
  return 0;
}

SceneObject* Scene::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_)
    if (r->name() == first) {
      if (slash == std::string_view::npos) return r.get();
      // Root names may repeat: if "A/B" fails under the first A, the search goes on with the next
      // A.
      if (SceneObject* o = r->find(path.substr(slash + 1))) return o;
    }
  return nullptr;
}

}  // namespace eng
