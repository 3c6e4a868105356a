#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type_registry.h"

namespace eng {

float Slider::clampValue(float v) const {
  if (std::isnan(v)) v = minValue_;
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::value(float v) {
  const float next = clampValue(v);
  if (next == value_) return;
  value_ = next;
  onValueChanged.raise(value_);
}

void Slider::minValue(float v) {
  minValue_ = v;
  value(value_);
}

void Slider::maxValue(float v) {
  maxValue_ = v;
  value(value_);
}

void Slider::wholeNumbers(bool on) {
  wholeNumbers_ = on;
  value(value_);
}

float Slider::normalizedValue() const {
  const float range = maxValue_ - minValue_;
  return range == 0 ? 0 : (value_ - minValue_) / range;
}

void Slider::registerType() {
  registerComponent<Slider>("Slider")
      .field("value", &Slider::value_)
      .field("minValue", &Slider::minValue_)
      .field("maxValue", &Slider::maxValue_)
      .field("wholeNumbers", &Slider::wholeNumbers_);
}

FARSHOT_REGISTER(Slider) { Slider::registerType(); }

}  // namespace eng
