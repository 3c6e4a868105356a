/*
 * Fits root canvases to the screen and gathers their quads for drawing. Enabling and disabling
 * maintain a shared registry, which rootCanvases() filters and sorts for the frame passes.
 * refreshFromScreen() works out scale and size and marks layouts dirty when either changed;
 * updateAll() follows it with the layout run. collectDrawLists() repeats that pass first if this
 * frame has not had it or a layout is dirty.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas_geometry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_runtime.h"

namespace eng {
namespace {

std::vector<Ref<Canvas>>& registry() {
  static std::vector<Ref<Canvas>> list;
  return list;
}
std::uint64_t gEnableCounter = 0;

}  // namespace

Canvas::Canvas() : geometry_(std::make_unique<CanvasGeometry>()) {}
Canvas::~Canvas() = default;

CanvasGeometry& Canvas::geometry() { return *geometry_; }

RectTransform* Canvas::rectTransform() const { return getComponent<RectTransform>(); }

// Any canvas above counts, enabled or not, so switching the outer one off does not turn the inner
// one into a root.
bool Canvas::isRootCanvas() const {
  for (const SceneObject* p = sceneObject().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

// Keeps overwriting the result while climbing, so the outermost canvas wins over nearer ones.
Canvas* Canvas::rootCanvasOf(const SceneObject& object) {
  Canvas* found = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) found = c;
  return found;
}

float Canvas::scaleFactor() const {
  // Reading may re-place the rectangle, so that a caller gets values for the current screen even
  // between frame passes.
  const_cast<Canvas*>(this)->refreshFromScreen();
  return scale_;
}

glm::vec2 Canvas::size() const {
  if (!isRootCanvas()) {
    const RectTransform* rt = rectTransform();
    return rt ? rt->size() : glm::vec2(0);
  }
  const_cast<Canvas*>(this)->refreshFromScreen();
  return size_;
}

void Canvas::refreshFromScreen() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) {
    scale_ = 1;
    return;
  }
  const int w = Screen::width(), h = Screen::height();
  const CanvasScaler* scaler = getComponent<CanvasScaler>();
  const bool hasArea = w > 0 && h > 0;
  const float s = scaler && scaler->enabled() && hasArea ? scaler->computeScale(w, h) : 1.0f;
  // With the default scaler settings a 1280 x 720 screen gives s = 720 / 1080, about 0.667, so the
  // size is about 1920 x 1080 units and the centre is pixel (640, 360).
  const glm::vec2 size = hasArea ? glm::vec2(static_cast<float>(w), static_cast<float>(h)) / s : glm::vec2(0);
  const glm::vec2 centre =
      hasArea ? glm::vec2(static_cast<float>(w), static_cast<float>(h)) * 0.5f : glm::vec2(0);
  // Must compare before the two assignments below, or a change would never be noticed.
  if (size != size_ || s != scale_) LayoutRebuilder::markDirty();
  scale_ = s;
  size_ = size;
  // Fields written directly: the setters would read this rectangle again.
  rt->anchorMin_ = rt->anchorMax_ = glm::vec2(0);
  rt->pivot_ = glm::vec2(0.5f);
  rt->sizeDelta_ = size;
  rt->anchoredPosition_ = centre;
  Transform& t = transform();
  const glm::vec3 lp = t.localPosition();
  // Writes the transform only on a real difference, and keeps whatever z it had.
  if (lp.x != centre.x || lp.y != centre.y) t.localPosition({centre.x, centre.y, lp.z});
  if (t.localScale() != glm::vec3(s, s, 1)) t.localScale({s, s, 1});
  rt->written_ = centre;
  rt->hasWritten_ = true;
}

std::vector<Canvas*> Canvas::rootCanvases() {
  std::vector<Canvas*> out;
  // The result is a separate list, so loops over it are not upset when a canvas registers or
  // leaves meanwhile.
  for (const Ref<Canvas>& r : registry())
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->enableOrder_ < b->enableOrder_;
  });
  return out;
}

void Canvas::refreshAll() {
  for (Canvas* c : rootCanvases()) c->refreshFromScreen();
}

void Canvas::updateAll() {
  updatedFrame_ = Time::frameCount();
  for (Canvas* c : rootCanvases()) {
    c->refreshFromScreen();
    LayoutRebuilder::run(*c);
  }
  // Cleared once after the last canvas, which also covers the marks refreshFromScreen() made
  // during the loop.
  LayoutRebuilder::clearDirty();
}

void Canvas::collectDrawLists(UiDrawList& out) {
  // The render phase already synced this frame; only a caller outside the frame loop (a
  // tool, a test) needs the pass here.
  if (updatedFrame_ != Time::frameCount() || LayoutRebuilder::dirty()) updateAll();
  for (Canvas* c : rootCanvases()) {
    if (c->size_.x <= 0 || c->size_.y <= 0) continue;  // a screen without area shows nothing
    c->geometry().update(*c);
    const auto& quads = c->geometry().quads();
    out.quads.insert(out.quads.end(), quads.begin(), quads.end());
  }
}

void Canvas::onCreate() {
  UiRuntime::attach();
  if (RectTransform* rt = rectTransform()) {
    rt->canvas_ = this;
  } else {
    log::error("Canvas on '", sceneObject().path(), "' has no RectTransform; its UI will not show");
  }
}

void Canvas::onEnable() {
  // A fresh number on every enable: a canvas switched off and on again moves above others of equal
  // sortingOrder.
  enableOrder_ = ++gEnableCounter;
  registry().push_back(Ref<Canvas>(this));
  LayoutRebuilder::markDirty();
}

void Canvas::onDisable() {
  auto& list = registry();
  // Also sweeps out references whose canvas is already gone.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<Canvas>& r) { return !r || r.get() == this; }),
             list.end());
  geometry_->clear();
}

void Canvas::onDestroy() {
  // Clears the back reference only while it still names this canvas, so another canvas's claim
  // survives.
  if (RectTransform* rt = rectTransform(); rt && rt->canvas_.get() == this) rt->canvas_ = nullptr;
}

void Canvas::registerType() {
  registerComponent<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder_);
}

FARSHOT_REGISTER(Canvas) { Canvas::registerType(); }

}  // namespace eng
