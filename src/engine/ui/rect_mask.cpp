/*
 * Works out where on screen an object's graphics may show, by intersecting the enabled masks on
 * its way down from the root. applyMasks narrows an inherited clip by a single object, clipOf
 * repeats that along the parent chain, and visiblePixelRect cuts an object's pixel bounds with the
 * result. clipPixels turns a clip into whole pixels.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace eng {

UiClip applyMasks(const SceneObject& object, const glm::mat4& world, const UiRect& rect, UiClip inherited) {
  bool masked = false;
  for (const auto& c : object.components())
    if (uiKindsOf(*c) & kUiRectMask) masked = masked || c->enabled();
  if (!masked) return inherited;
  // Inverted infinities let the first corner set both bounds. All four corners are needed because
  // under rotation any of them can be the outermost.
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (glm::vec2 corner :
       {rect.min(), glm::vec2(rect.xMax(), rect.y), rect.max(), glm::vec2(rect.x, rect.yMax())}) {
    const glm::vec4 p = world * glm::vec4(corner, 0, 1);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  // lo and hi may cross here when the rectangles do not meet. The result must then stay an active
  // clip of zero size, since an inactive one would show everything.
  if (inherited.active) {
    lo = glm::max(lo, inherited.rect.min());
    hi = glm::min(hi, inherited.rect.max());
  }
  // A mask outside its parent's, or a degenerate transform, leaves nothing visible.
  if (!(hi.x > lo.x && hi.y > lo.y)) return {true, UiRect{}};
  return {true, UiRect::fromMinMax(lo, hi)};
}

UiClip clipOf(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
  UiClip clip;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const auto* rt = (*it)->getComponent<RectTransform>())
      clip = applyMasks(**it, rt->screenMatrix(), rt->rect(), clip);
  return clip;
}

UiRect visiblePixelRect(const SceneObject& object) {
  const auto* rt = object.getComponent<RectTransform>();
  if (!rt) return {};
  // Taken before clipOf on purpose: pixelRect syncs the parent chain into the Transforms, and
  // clipOf reads those through screenMatrix, which does not sync.
  UiRect r = rt->pixelRect();
  const UiClip clip = clipOf(object);
  if (!clip.active) return r;
  const glm::vec2 lo = glm::max(r.min(), clip.rect.min()), hi = glm::min(r.max(), clip.rect.max());
  return hi.x > lo.x && hi.y > lo.y ? UiRect::fromMinMax(lo, hi) : UiRect{};
}

PixelRect clipPixels(const UiRect& clip) {
  // Rounds edges, not the size, so clips that share an edge still meet: x 0.4 with width 10.3
  // gives edges 0 and 11, a width of 11.
  const long x0 = std::lround(clip.x), y0 = std::lround(clip.y);
  const long x1 = std::lround(clip.xMax()), y1 = std::lround(clip.yMax());
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(0L, x1 - x0)),
          static_cast<int>(std::max(0L, y1 - y0))};
}

void RectMask::registerType() { registerComponent<RectMask>("RectMask"); }

FARSHOT_REGISTER(RectMask) { RectMask::registerType(); }

}  // namespace eng
