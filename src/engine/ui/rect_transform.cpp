/*
 * Computes a UI rectangle from its anchors, pivot, sizeDelta and anchoredPosition, and keeps the
 * Transform's local x and y in step with it. Setters change a field and then sync the chain from
 * the topmost rectangle down to this one. written_ remembers the last position put into the
 * Transform, so a difference at the next sync counts as a direct move and goes into
 * anchoredPosition_. The corner and screen point queries sync first and then go through
 * screenMatrix, which relies on the Transforms being up to date.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"

namespace eng {

void RectTransform::anchorMin(glm::vec2 v) {
  adoptDirectMove();
  anchorMin_ = v;
  touch();
}

void RectTransform::anchorMax(glm::vec2 v) {
  adoptDirectMove();
  anchorMax_ = v;
  touch();
}

void RectTransform::anchors(glm::vec2 min, glm::vec2 max) {
  adoptDirectMove();
  anchorMin_ = min;
  anchorMax_ = max;
  touch();
}

void RectTransform::pivot(glm::vec2 v) {
  adoptDirectMove();
  pivot_ = v;
  touch();
}

glm::vec2 RectTransform::anchoredPosition() const {
  // Lets a direct move of the Transform show up here without waiting for a sync.
  adoptDirectMove();
  return anchoredPosition_;
}

void RectTransform::anchoredPosition(glm::vec2 v) {
  // Must come before the assignment. Otherwise a pending move would be added on top of the new
  // value at the next sync: setting 50 with a move of 5 pending would end at 55.
  adoptDirectMove();
  anchoredPosition_ = v;
  touch();
}

void RectTransform::sizeDelta(glm::vec2 v) {
  // Needs no adoptDirectMove first: the sync in touch does that, and sizeDelta has no part in
  // where the pivot sits.
  sizeDelta_ = v;
  touch();
}

// Syncs this rectangle and those above it, not its children, which take up the change at their own
// next sync.
void RectTransform::touch() { sync(); }

RectTransform* RectTransform::parentRectTransform() const {
  SceneObject* p = sceneObject().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::parentRect() const {
  const RectTransform* p = parentRectTransform();
  return p ? p->rect() : UiRect{};
}

// The result is relative to the pivot. In a parent 400 wide, anchors 0 to 1, sizeDelta -20 and
// pivot 0.5 give a width of 380 starting at x -190.
UiRect RectTransform::computeRect(const UiRect& pr) const {
  const glm::vec2 lo = pr.min() + anchorMin_ * pr.size();
  const glm::vec2 hi = pr.min() + anchorMax_ * pr.size();
  const glm::vec2 s = hi - lo + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Unlike computeRect, this answers in the parent's units. For a parent from -200 to 200 and
// anchors 0.25 to 0.75 the span is -100 to 100, so pivot 0.5 gives 0 and pivot 1 gives 100.
glm::vec2 RectTransform::anchorReference(const UiRect& pr) const {
  const glm::vec2 lo = pr.min() + anchorMin_ * pr.size();
  const glm::vec2 hi = pr.min() + anchorMax_ * pr.size();
  return lo + (hi - lo) * pivot_;
}

UiRect RectTransform::rectWithin(const UiRect& parentRect) const {
  if (Canvas* c = canvas_.get()) c->refreshFromScreen();
  return computeRect(parentRect);
}

UiRect RectTransform::rect() const {
  // A canvas on this object follows the screen, so it is refreshed before its sizeDelta and
  // anchors are read.
  if (Canvas* c = canvas_.get()) c->refreshFromScreen();
  return computeRect(parentRect());
}

void RectTransform::setSizeAlongAxis(int axis, float s) {
  const glm::vec2 parentSize = parentRect().size();
  glm::vec2 d = sizeDelta_;
  // computeRect solved for sizeDelta: to be 100 wide in a parent of 400 with anchors 0.25 to 0.75,
  // which already span 200, it becomes -100.
  d[axis] = s - parentSize[axis] * (anchorMax_[axis] - anchorMin_[axis]);
  sizeDelta(d);
}

void RectTransform::size(glm::vec2 s) {
  const glm::vec2 parentSize = parentRect().size();
  sizeDelta(s - parentSize * (anchorMax_ - anchorMin_));
}

void RectTransform::placeFromParentEdge(RectEdge edge, float inset, float s) {
  const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
  // Adopts both axes at once: the other axis keeps its pending move, while the one on this axis is
  // overwritten below instead of being added later.
  adoptDirectMove();
  anchorMin_[axis] = anchorMax_[axis] = fromEnd ? 1.0f : 0.0f;
  sizeDelta_[axis] = s;
  // Both anchors sit on the edge, so the offset runs from there to the pivot. With inset 10, size
  // 40 and pivot 0.5, Left gives 30 and Top gives -30.
  anchoredPosition_[axis] = fromEnd ? -inset - s * (1 - pivot_[axis]) : inset + s * pivot_[axis];
  touch();
}

void RectTransform::adoptDirectMove() const {
  // Before the first write there is nothing to compare with, so the Transform's earlier x and y
  // are not taken in and the first sync replaces them.
  if (!hasWritten_) return;
  const glm::vec3 lp = transform().localPosition();
  if (lp.x != written_.x || lp.y != written_.y) {
    // If 100 was written and the Transform now says 130, anchoredPosition_ grows by 30. Moving
    // written_ along keeps a second call from adding it again.
    anchoredPosition_ += glm::vec2(lp.x, lp.y) - written_;
    written_ = {lp.x, lp.y};
  }
}

void RectTransform::syncWithParent(const UiRect& pr) const {
  if (Canvas* c = canvas_.get()) c->refreshFromScreen();
  // Has to run before p is computed, or the write below would undo the direct move.
  adoptDirectMove();
  const glm::vec2 p = anchorReference(pr) + anchoredPosition_;
  const glm::vec3 lp = transform().localPosition();
  if (lp.x != p.x || lp.y != p.y) transform().localPosition({p.x, p.y, lp.z});
  written_ = p;
  hasWritten_ = true;
}

void RectTransform::sync() const { syncChain(); }

void RectTransform::syncChain() const {
  // Top-down, so every parent has placed itself before its child reads its rectangle.
  std::vector<const RectTransform*> chain;
  // The chain ends at the first parent without a RectTransform; the topmost rectangle is then
  // placed against an empty one at 0, 0.
  for (const RectTransform* r = this; r; r = r->parentRectTransform()) chain.push_back(r);
  UiRect pr{};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->syncWithParent(pr);
    // computeRect is enough here, because syncWithParent has just refreshed any canvas on this
    // object.
    pr = (*it)->computeRect(pr);
  }
}

glm::mat4 RectTransform::screenMatrix() const {
  const SceneObject* root = nullptr;
  // Does not stop at the first hit, so with nested canvases the outermost one wins.
  for (const SceneObject* o = &sceneObject(); o; o = o->parent())
    if (o->getComponent<Canvas>()) root = o;
  if (!root) return transform().localToWorldMatrix();
  glm::mat4 m(1.0f);
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    // Each parent's matrix goes on the left, up to and including the root canvas's own.
    m = o->transform().localMatrix() * m;
    if (o == root) break;
  }
  return m;
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
  syncChain();
  const UiRect r = rect();
  const glm::mat4 m = screenMatrix();
  auto at = [&](float x, float y) {
    const glm::vec4 w = m * glm::vec4(x, y, 0, 1);
    return glm::vec2(w.x, w.y);
  };
  return {at(r.x, r.y), at(r.xMax(), r.y), at(r.xMax(), r.yMax()), at(r.x, r.yMax())};
}

namespace {
UiRect bounds(const std::array<glm::vec2, 4>& c) {
  glm::vec2 lo = c[0], hi = c[0];
  for (const glm::vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return UiRect::fromMinMax(lo, hi);
}
}  // namespace

UiRect RectTransform::pixelRect() const { return bounds(worldCorners()); }

UiRect RectTransform::canvasRect() const {
  const RectTransform* root = this;
  // Ends on the outermost rectangle with a canvas, or on this one when there is none.
  for (const RectTransform* r = this; r; r = r->parentRectTransform())
    if (r->canvas_) root = r;
  // Comes before the root's matrix is inverted, since it syncs the chain that matrix is built
  // from.
  std::array<glm::vec2, 4> c = worldCorners();
  const glm::mat4 toRoot = glm::inverse(root->screenMatrix());
  const UiRect rootRect = root->rect();
  for (glm::vec2& p : c) {
    const glm::vec4 l = toRoot * glm::vec4(p.x, p.y, 0, 1);
    // Shifts the origin to the root's bottom-left: a root 1080 wide with pivot 0.5 starts at -540,
    // so local -540 becomes 0.
    p = glm::vec2(l.x, l.y) - rootRect.min();
  }
  return bounds(c);
}

bool RectTransform::screenToLocal(glm::vec2 screen, glm::vec2& local) const {
  syncChain();
  const glm::mat4 m = screenMatrix();
  // The UI lies in its local x-y plane: invert the 2D part of the placement.
  const glm::mat3 affine(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0),
                         glm::vec3(m[3].x, m[3].y, 1));
  const float det = glm::determinant(affine);
  // A zero scale on x or y gives a determinant of 0. On this path `local` is left unwritten, so
  // callers must check the result before they read it, as containsScreenPoint does.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  const glm::vec3 l = glm::inverse(affine) * glm::vec3(screen, 1);
  local = {l.x, l.y};
  return true;
}

bool RectTransform::containsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  return screenToLocal(screen, local) && rect().contains(local);
}

void RectTransform::setDriven(Component* by, std::uint32_t properties) {
  drivenBy_ = by;
  // Replaces the earlier flags rather than adding to them; a null `by` clears them whatever
  // `properties` holds.
  driven_ = by ? properties : kDrivenNone;
}

void RectTransform::registerType() {
  registerComponent<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin_)
      .field("anchorMax", &RectTransform::anchorMax_)
      .field("pivot", &RectTransform::pivot_)
      .field("anchoredPosition", &RectTransform::anchoredPosition_)
      .field("sizeDelta", &RectTransform::sizeDelta_);
}

FARSHOT_REGISTER(RectTransform) { RectTransform::registerType(); }

}  // namespace eng
