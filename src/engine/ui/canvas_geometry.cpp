#include "engine/ui/canvas_geometry.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"
#include "engine/ui/ui_stats.h"

namespace eng {

void CanvasGeometry::clear() {
  spans_.clear();
  entries_.clear();
  quads_.clear();
  valid_ = false;
}

void CanvasGeometry::walk(const SceneObject& object, const glm::mat4& parentWorld, const UiRect& parentRect,
                          float alpha, std::vector<Entry>& out) {
  if (!object.activeSelf()) return;
  const RectTransform* rt = nullptr;
  std::uint32_t present = 0;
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
    GroupState inherited;
    inherited.alpha = alpha;
    groupAlpha = applyGroups(object, inherited).alpha;
  }
  for (const auto& c : object.components()) {
    if (!(present & kUiGraphic) || !(uiKindsOf(*c) & kUiGraphic)) continue;
    auto* g = static_cast<Graphic*>(c.get());
    if (!g->isActiveAndEnabled()) continue;
    if (!rt) {
      if (!g->reportedNoRect_)
        log::error("UI graphic on '", object.path(), "' has no RectTransform; not drawn");
      g->reportedNoRect_ = true;
      continue;
    }
    out.push_back({Ref<Graphic>(g), GraphicDrawContext{world, rect, groupAlpha, g->geometryVersion()}});
  }
  for (const auto& child : object.children()) walk(*child, world, rect, groupAlpha, out);
}

bool CanvasGeometry::update(Canvas& canvas) {
  const SceneObject& root = canvas.sceneObject();
  std::vector<Entry> now;
  now.reserve(entries_.size());
  // Screen space from the root down: an object carrying the canvas (a turning rig) does
  // not move its UI.
  walk(root, glm::mat4(1.0f), {}, 1.0f, now);

  bool same = valid_ && now.size() == entries_.size();
  for (std::size_t i = 0; same && i < now.size(); ++i)
    same = now[i].graphic.get() == entries_[i].graphic.get() && now[i].context == entries_[i].context;
  if (same) return false;

  quads_.clear();
  spans_.clear();
  for (Entry& e : now) {
    Graphic* g = e.graphic.get();
    const std::vector<UiQuad>& q = g->quads(e.context);
    // A fully faded panel costs nothing to draw; its cache stays for the fade back in.
    if (e.context.alpha <= 0) continue;
    spans_.push_back({e.graphic, quads_.size(), quads_.size() + q.size()});
    quads_.insert(quads_.end(), q.begin(), q.end());
  }
  entries_ = std::move(now);
  valid_ = true;
  ++rebuilds_;
  ++UiStats::get().canvasRebuilds;
  return true;
}

}  // namespace eng
