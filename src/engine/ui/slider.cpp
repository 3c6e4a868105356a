/*
 * Turns assigned values and pointer positions into one clamped number and shows it through the
 * anchors of the fill and the handle. Presses and drags go through setFromPointer() and valueAt()
 * to value(), then to set(), which stores, updates the visuals and last raises the event. New
 * limits pass through set() as well, since they can push the value out of range.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

float Slider::clampValue(float v) const {
  // NaN would pass through std::clamp unchanged, so it becomes the minimum. The limits are ordered
  // below because std::clamp is undefined when low exceeds high; a slider from 10 down to 0
  // therefore works.
  if (std::isnan(v)) v = minValue_;
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  const float next = clampValue(v);
  // Compared after clamping: on a 0 to 1 slider already at 1, setting 5 raises nothing.
  if (next == value_) return;
  value_ = next;
  updateVisuals();
  if (notify) onValueChanged.raise(value_);
}

void Slider::value(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::minValue(float v) {
  minValue_ = v;
  set(value_, true);
  // Needed even if the value stayed, because its share moved: 5 is half of 0 to 10 but 0.375 of 2
  // to 10.
  updateVisuals();
}

void Slider::maxValue(float v) {
  maxValue_ = v;
  set(value_, true);
  updateVisuals();
}

void Slider::wholeNumbers(bool on) {
  wholeNumbers_ = on;
  set(value_, true);
}

float Slider::normalizedValue() const {
  const float range = maxValue_ - minValue_;
  return range == 0 ? 0 : (value_ - minValue_) / range;
}

void Slider::normalizedValue(float t) {
  value(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::direction(SliderDirection d) {
  direction_ = d;
  updateVisuals();
}

void Slider::fillRect(RectTransform* r) {
  fillRect_ = r;
  updateVisuals();
}

void Slider::handleRect(RectTransform* r) {
  handleRect_ = r;
  updateVisuals();
}

int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

// With 2.5 on a 0 to 10 slider n is 0.25. Left to right the fill spans anchors 0 to 0.25; right to
// left it spans 0.75 to 1 and the handle sits at 0.75.
void Slider::updateVisuals() {
  const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
  const int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    glm::vec2 lo(0), hi(1);
    lo[a] = reversed() ? 1 - n : 0;
    hi[a] = reversed() ? 1 : n;
    fill->anchors(lo, hi);
    fill->setDriven(this, kDrivenAnchors);
  }
  if (RectTransform* handle = handleRect_.get()) {
    glm::vec2 lo(0), hi(1);
    lo[a] = hi[a] = reversed() ? 1 - n : n;
    handle->anchors(lo, hi);
    handle->setDriven(this, kDrivenAnchors);
  }
}

bool Slider::valueAt(glm::vec2 screen, float& out) const {
  // The handle and the fill move inside their parents; without either, the slider itself.
  const RectTransform* area = nullptr;
  if (const RectTransform* h = handleRect_.get()) area = h->parentRectTransform();
  if (!area)
    if (const RectTransform* f = fillRect_.get()) area = f->parentRectTransform();
  if (!area) area = getComponent<RectTransform>();
  glm::vec2 local;
  if (!area || !area->screenToLocal(screen, local)) return false;
  const UiRect r = area->rect();
  const int a = axis();
  const float length = r.size()[a];
  // Written as a negation so that a NaN length is turned away too.
  if (!(length > 0)) return false;
  // 50 units into a length of 200 gives 0.25, so 2.5 on a 0 to 10 slider, or 3 with whole numbers.
  // A drag past the end holds the limit.
  float t = std::clamp((local[a] - r.min()[a]) / length, 0.0f, 1.0f);
  if (reversed()) t = 1 - t;
  out = clampValue(minValue_ + (maxValue_ - minValue_) * t);
  return true;
}

void Slider::setFromPointer(glm::vec2 screen) {
  if (!isInteractable()) return;
  float v;
  if (valueAt(screen, v)) value(v);
}

void Slider::onPointerDown(const PointerEventData& event) {
  Selectable::onPointerDown(event);
  setFromPointer(event.position);
}

void Slider::onDrag(const PointerEventData& event) { setFromPointer(event.position); }

void Slider::onCreate() {
  Selectable::onCreate();
  // Assigned without set(), so loading raises no onValueChanged.
  value_ = clampValue(value_);
  updateVisuals();
}

void Slider::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Slider::registerType() {
  auto b = registerComponent<Slider>("Slider");
  Selectable::addFields(b);
  b.field("value", &Slider::value_)
      .field("minValue", &Slider::minValue_)
      .field("maxValue", &Slider::maxValue_)
      .field("wholeNumbers", &Slider::wholeNumbers_)
      .field("direction", &Slider::direction_)
      .field("fillRect", &Slider::fillRect_)
      .field("handleRect", &Slider::handleRect_);
}

FARSHOT_REGISTER(Slider) {
  registerEnum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                 {"RightToLeft", SliderDirection::RightToLeft},
                                 {"BottomToTop", SliderDirection::BottomToTop},
                                 {"TopToBottom", SliderDirection::TopToBottom}});
  Slider::registerType();
}

}  // namespace eng
