#pragma once
// Olo_ComponentSingletonObject<T>: one class-wide slot per T holding the last T created.
// The slot keeps a handle, so once that component is destroyed (its scene unloaded)
// instance() answers nullptr until the next T registers itself. instance() never
// searches the scene and never creates anything. Base is the component class T builds on
// (eng::Component unless T fills in a lower layer's interface).
#include "engine/core/scene_object.h"

namespace farshot {

template <class T, class Base = eng::Component>
class Olo_ComponentSingletonObject : public Base {
 public:
  static T* instance() { return slot_.get(); }
  // The last writer wins.
  static void SetInstance(T* component) { slot_ = eng::Ref<T>(component); }

  // On creation: register. Overrides call this first (or SetInstance directly).
  void onCreate() override { SetInstance(static_cast<T*>(this)); }

  // Act on the registered instance, not on the object they are called on.
  virtual void Show() {
    if (T* i = instance()) i->sceneObject().setActive(true);
  }
  virtual void Hide() {
    if (T* i = instance()) i->sceneObject().setActive(false);
  }

 private:
  static inline eng::Ref<T> slot_;
};

}  // namespace farshot
