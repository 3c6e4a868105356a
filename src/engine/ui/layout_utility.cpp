/*
 * Answers what a layout group asks about one child: its minimum, preferred and flexible size on an
 * axis, and whether it takes part at all. The three size queries share one search over the
 * components of the child's object.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_override.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

// An Image answering 64 at priority 0 loses to a LayoutOverride answering 30 at priority 1, but
// wins if the override answers -1, since a negative value is no answer.
template <class Get>
float property(const RectTransform& rect, Get get, float fallback) {
  float value = fallback;
  int best = INT_MIN;
  for (const auto& c : rect.sceneObject().components()) {
    auto* e = dynamic_cast<const LayoutElement*>(c.get());
    if (!e || !c->isActiveAndEnabled()) continue;
    const float v = get(*e);
    // Written as a negation so that NaN is rejected along with negative values.
    if (!(v >= 0)) continue;
    const int prio = e->layoutPriority();
    if (prio > best) {
      best = prio;
      value = v;
    } else if (prio == best && v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

float layoutMinSize(const RectTransform& rect, int axis) {
  return property(
      rect, [axis](const LayoutElement& e) { return e.minSize(axis); }, 0);
}

// A minimum of 50 with a preferred size of 30 gives 50.
float layoutPreferredSize(const RectTransform& rect, int axis) {
  const float pref = property(
      rect, [axis](const LayoutElement& e) { return e.preferredSize(axis); }, 0);
  return std::max(layoutMinSize(rect, axis), pref);
}

float layoutFlexibleSize(const RectTransform& rect, int axis) {
  return property(
      rect, [axis](const LayoutElement& e) { return e.flexibleSize(axis); }, 0);
}

// One enabled override with ignoreLayout is enough to leave the object out, whatever other
// overrides say.
bool takesPartInLayout(const SceneObject& object) {
  if (!object.activeInHierarchy() || !object.getComponent<RectTransform>()) return false;
  for (const LayoutOverride* o : object.getComponents<LayoutOverride>())
    if (o->isActiveAndEnabled() && o->ignoreLayout()) return false;
  return true;
}

}  // namespace eng
