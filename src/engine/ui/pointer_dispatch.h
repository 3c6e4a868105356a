#pragma once
// Finding and calling pointer handlers (see pointer_events.h for the rules). Used by the
// event system and by widgets that forward events; raw pointers stay inside one call.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace eng {

// The first object from `start` up through its parents with an enabled component
// implementing H, or null.
template <class H>
SceneObject* findHandlerObject(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

// Calls `call(handler)` on every enabled component of `object` implementing H, in
// component order. A handler may destroy things: each one is checked before its call.
template <class H, class F>
bool sendToHandlers(SceneObject* object, F&& call) {
  if (!object) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (const Ref<Component>& t : targets)
    if (Component* c = t.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  return !targets.empty();
}

}  // namespace eng
