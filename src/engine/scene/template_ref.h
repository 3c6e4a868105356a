#pragma once
// TemplateRef: a field that holds a template, a scene-object tree that game code copies with
// World::instantiate. In a file it is {"template": "NAME"} (a cached template, loaded once) or
// {"ref": "/Path"} (an object of the same scene used as the original).
//   eng::TemplateRef m_enemyPrefab;
//   if (m_enemyPrefab) world.instantiate(*m_enemyPrefab.get());
// Like every handle it reads absent once its tree is gone (a cleared template cache).
#include <cstddef>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace eng {

class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::nullptr_t) {}
  explicit TemplateRef(SceneObject* root) : root_(root) {}

  SceneObject* get() const { return root_.get(); }
  SceneObject& operator*() const { return *root_; }
  SceneObject* operator->() const { return root_.operator->(); }
  explicit operator bool() const { return static_cast<bool>(root_); }
  bool operator==(const TemplateRef& o) const { return root_ == o.root_; }

  const Ref<SceneObject>& ref() const { return root_; }
  Ref<SceneObject>& ref() { return root_; }

 private:
  Ref<SceneObject> root_;
};

}  // namespace eng
