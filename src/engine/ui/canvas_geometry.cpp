/*
 * Builds a canvas's quad list in two steps. walk() descends the object tree and records, for each
 * graphic to draw, its matrix, rectangle, alpha and clip; update() compares that record with the
 * previous one and regenerates the list on any difference. Quads under an active clip pass through
 * appendClipped(). entries_, quads_ and spans_ belong to the same pass and must change together;
 * clear() empties them and makes the next update() rebuild.
 */
#include "engine/ui/canvas_geometry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"
#include "engine/ui/ui_stats.h"

namespace eng {
namespace {

// Quads wholly outside the clip are left out (a long list costs only what shows); the rest
// are drawn through the clip's scissor, narrowed by any scissor a quad already had.
void appendClipped(const std::vector<UiQuad>& quads, const UiClip& clip, std::vector<UiQuad>& out) {
  const PixelRect px = clipPixels(clip.rect);
  if (px.width <= 0 || px.height <= 0) return;
  const glm::vec2 lo(static_cast<float>(px.x), static_cast<float>(px.y));
  const glm::vec2 hi(static_cast<float>(px.x + px.width), static_cast<float>(px.y + px.height));
  for (const UiQuad& q : quads) {
    // The test uses the box around the corners, so a rotated quad may be kept although only its
    // box meets the clip; the scissor then cuts it.
    glm::vec2 qlo = q.corners[0], qhi = q.corners[0];
    for (glm::vec2 c : q.corners) {
      qlo = glm::min(qlo, c);
      qhi = glm::max(qhi, c);
    }
    // Touching edges count as outside: with a clip from x = 100, a quad ending at 100 is dropped.
    if (qhi.x <= lo.x || qlo.x >= hi.x || qhi.y <= lo.y || qlo.y >= hi.y) continue;
    UiQuad c = q;
    PixelRect scissor = px;
    if (q.clipped) {
      // Intersects the two scissors. A clip covering x 100 to 300 and a quad's own covering 250 to
      // 350 leave x = 250, width 50.
      const int x0 = std::max(px.x, q.clip.x), y0 = std::max(px.y, q.clip.y);
      const int x1 = std::min(px.x + px.width, q.clip.x + q.clip.width);
      const int y1 = std::min(px.y + px.height, q.clip.y + q.clip.height);
      if (x1 <= x0 || y1 <= y0) continue;
      scissor = {x0, y0, x1 - x0, y1 - y0};
    }
    c.clipped = true;
    c.clip = scissor;
    out.push_back(std::move(c));
  }
}

}  // namespace

void CanvasGeometry::clear() {
  spans_.clear();
  entries_.clear();
  quads_.clear();
  valid_ = false;
}

// Checking activeSelf() is enough because an inactive object ends the descent. The clip is passed
// by value, so a mask narrows its own subtree and not its siblings.
void CanvasGeometry::walk(const SceneObject& object, const glm::mat4& parentWorld, const UiRect& parentRect,
                          float alpha, UiClip clip, std::vector<Entry>& out) {
  if (!object.activeSelf()) return;
  const RectTransform* rt = nullptr;
  std::uint32_t present = 0;
  // One pass collects the kinds present, so objects without groups, masks or graphics skip that
  // work below.
  for (const auto& c : object.components()) {
    const std::uint32_t kinds = uiKindsOf(*c);
    present |= kinds;
    if (kinds & kUiRect) rt = static_cast<const RectTransform*>(c.get());
  }
  if (rt) rt->syncWithParent(parentRect);  // a parent resized since the last pass moves this one
  const UiRect rect = rt ? rt->rectWithin(parentRect) : UiRect{};
  const glm::mat4 world = parentWorld * object.transform().localMatrix();
  float groupAlpha = alpha;
  if (present & kUiCanvasGroup) {
    // Only alpha matters for drawing. An inherited 0.5 and a group at 0.8 give 0.4, or 0.8 if the
    // group ignores its parents.
    GroupState inherited;
    inherited.alpha = alpha;
    groupAlpha = applyGroups(object, inherited).alpha;
  }
  // Done before the graphics are recorded, so the resulting clip holds for this object's own
  // graphics as well as its children.
  if ((present & kUiRectMask) && rt) clip = applyMasks(object, world, rect, clip);
  for (const auto& c : object.components()) {
    if (!(present & kUiGraphic) || !(uiKindsOf(*c) & kUiGraphic)) continue;
    auto* g = static_cast<Graphic*>(c.get());
    if (!g->isActiveAndEnabled()) continue;
    if (!rt) {
      if (!g->reportedNoRect_)
        log::error("UI graphic on '", object.path(), "' has no RectTransform; not drawn");
      // Remembered on the graphic, so the error is logged once and not on every walk.
      g->reportedNoRect_ = true;
      continue;
    }
    out.push_back({Ref<Graphic>(g), GraphicDrawContext{world, rect, groupAlpha, g->geometryVersion()}, clip});
  }
  for (const auto& child : object.children()) walk(*child, world, rect, groupAlpha, clip, out);
}

bool CanvasGeometry::update(Canvas& canvas) {
  const SceneObject& root = canvas.sceneObject();
  std::vector<Entry> now;
  now.reserve(entries_.size());
  // Screen space from the root down: an object carrying the canvas (a turning rig) does
  // not move its UI.
  walk(root, glm::mat4(1.0f), {}, 1.0f, UiClip{}, now);

  // valid_ matters for an empty canvas: after clear() both lists have size zero and would
  // otherwise look unchanged. Comparing by position makes a changed sibling order count as a
  // difference.
  bool same = valid_ && now.size() == entries_.size();
  for (std::size_t i = 0; same && i < now.size(); ++i)
    same = now[i].graphic.get() == entries_[i].graphic.get() && now[i].context == entries_[i].context &&
           now[i].clip == entries_[i].clip;
  if (same) return false;

  quads_.clear();
  spans_.clear();
  for (Entry& e : now) {
    Graphic* g = e.graphic.get();
    const std::vector<UiQuad>& q = g->quads(e.context);
    // A fully faded panel costs nothing to draw; its cache stays for the fade back in.
    if (e.context.alpha <= 0) continue;
    const std::size_t begin = quads_.size();
    if (e.clip.active)
      appendClipped(q, e.clip, quads_);
    else
      quads_.insert(quads_.end(), q.begin(), q.end());
    // A graphic clipped away entirely still gets a span, with begin equal to end.
    spans_.push_back({e.graphic, begin, quads_.size()});
  }
  entries_ = std::move(now);
  valid_ = true;
  ++rebuilds_;
  ++UiStats::get().canvasRebuilds;
  return true;
}

}  // namespace eng
