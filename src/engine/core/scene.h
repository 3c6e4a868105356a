#pragma once
// Scene: a set of root objects. The world owns the running scene, the persistent set
// (objects kept across loads) and, while loading, a staging scene. A scene that is not
// live (staging, template stores) holds objects whose lifecycle has not started.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace eng {

class Scene {
 public:
  explicit Scene(std::string name = "") : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  void name(std::string n) { name_ = std::move(n); }
  bool live() const { return live_; }

  // Creates a root object in this scene.
  SceneObject& createObject(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // "/Root/Child" or "Root/Child": the object at that path, or nullptr.
  SceneObject* find(std::string_view path) const;

  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
      auto part = r->getComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

 private:
  friend class World;
  friend class SceneObject;
  friend class Transform;

  // Moves a root into this scene (ownership transfer), keeping sibling order at the end.
  void adoptRoot(std::unique_ptr<SceneObject> root);
  std::unique_ptr<SceneObject> releaseRoot(SceneObject& root);
  std::size_t rootIndex(const SceneObject& root) const;

  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace eng
