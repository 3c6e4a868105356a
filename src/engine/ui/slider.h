#pragma once
// Slider: a value between a minimum and a maximum that a bar or a handle shows (progress
// bars, volume). Owned by its scene object like any component. Setting the value clamps it
// into [minValue, maxValue], rounds it when wholeNumbers is on, and raises onValueChanged
// when it really changed. Drawing and dragging come with the UI toolkit's graphics.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace eng {

class Slider : public Component {
 public:
  using OnValueChanged = Event<void(float)>;

  float value() const { return value_; }
  void value(float v);
  float minValue() const { return minValue_; }
  void minValue(float v);
  float maxValue() const { return maxValue_; }
  void maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void wholeNumbers(bool on);
  // 0 at the minimum, 1 at the maximum (0 for an empty range).
  float normalizedValue() const;

  OnValueChanged onValueChanged;

  // Scene files set the fields directly; this brings the value back into range after.
  void onCreate() override { value(value_); }

  static void registerType();

 private:
  float clampValue(float v) const;

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
};

}  // namespace eng
