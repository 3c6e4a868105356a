/*
 * Finds the graphics under a screen point by walking the object tree of each root canvas, carrying
 * the transform, parent rectangle, group state and mask clip down from parent to child. A canvas
 * is refreshed from the screen, then walked in draw order, and its hits are reversed so that the
 * top-most comes first. raycastUi() takes the first hit of the full list.
 */
#include "engine/ui/ui_raycast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace eng {
namespace {

bool pointInside(const glm::mat4& world, const UiRect& rect, glm::vec2 screen) {
  // Drops z and keeps the two axes and the translation, so the inverse takes a screen point back
  // to local units: with scale 2 and an offset of (100, 50), screen (110, 60) becomes local (5,
  // 5).
  const glm::mat3 affine(glm::vec3(world[0].x, world[0].y, 0), glm::vec3(world[1].x, world[1].y, 0),
                         glm::vec3(world[3].x, world[3].y, 1));
  const float det = glm::determinant(affine);
  // An object scaled to zero on an axis has no inverse, so it can't be hit.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  const glm::vec3 local = glm::inverse(affine) * glm::vec3(screen, 1);
  return rect.contains({local.x, local.y});
}

// Depth first in draw order; hits are appended bottom-most first.
void walk(const SceneObject& object, const glm::mat4& parentWorld, const UiRect& parentRect, GroupState state,
          UiClip clip, glm::vec2 screen, std::vector<UiHit>& hits) {
  if (!object.activeSelf()) return;
  const RectTransform* rt = nullptr;
  std::uint32_t present = 0;
  for (const auto& c : object.components()) {
    const std::uint32_t kinds = uiKindsOf(*c);
    present |= kinds;
    if (kinds & kUiRect) rt = static_cast<const RectTransform*>(c.get());
  }
  UiRect rect{};
  if (rt) {
    rt->syncWithParent(parentRect);
    rect = rt->rectWithin(parentRect);
  }
  const glm::mat4 world = parentWorld * object.transform().localMatrix();
  // state and clip are this call's own copies, so what is applied here reaches this object and its
  // children but not its siblings.
  state = applyGroups(object, state);
  if ((present & kUiRectMask) && rt) clip = applyMasks(object, world, rect, clip);
  if (rt && state.blocksRaycasts && clip.contains(screen)) {
    for (const auto& c : object.components()) {
      if (!(uiKindsOf(*c) & kUiGraphic)) continue;
      auto* g = static_cast<Graphic*>(c.get());
      if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
      if (pointInside(world, rect, screen)) {
        hits.push_back({Ref<Graphic>(g), Ref<SceneObject>(const_cast<SceneObject*>(&object))});
        // One hit per object, however many of its graphics qualify.
        break;
      }
    }
  }
  // Children are visited even when the point misses this rectangle, as they may reach outside it.
  for (const auto& child : object.children()) walk(*child, world, rect, state, clip, screen, hits);
}

}  // namespace

std::vector<UiHit> raycastUiAll(glm::vec2 screen) {
  std::vector<UiHit> all;
  const std::vector<Canvas*> canvases = Canvas::rootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    c->refreshFromScreen();
    if (c->size().x <= 0 || c->size().y <= 0) continue;
    const SceneObject& root = c->sceneObject();
    // Screen space, as the canvas draws it (RectTransform::screenMatrix).
    std::vector<UiHit> hits;
    walk(root, glm::mat4(1.0f), {}, GroupState{}, UiClip{}, screen, hits);
    all.insert(all.end(), hits.rbegin(), hits.rend());
  }
  return all;
}

SceneObject* raycastUi(glm::vec2 screen) {
  auto hits = raycastUiAll(screen);
  return hits.empty() ? nullptr : hits.front().object.get();
}

}  // namespace eng
