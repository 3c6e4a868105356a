#pragma once
// Slider: a value between a minimum and a maximum that a bar or a handle shows (progress
// bars, volume, the zoom control). Owned by its scene object like any component. Setting
// the value clamps it into [minValue, maxValue], rounds it when wholeNumbers is on, and
// raises onValueChanged when it really changed. The fill rectangle is stretched from the
// start to the value and the handle sits at the value, along `direction`; pressing or
// dragging on the slider sets the value under the pointer while it is interactable.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
 public:
  using OnValueChanged = Event<void(float)>;

  float value() const { return value_; }
  void value(float v);
  // Stores the value (clamped) without raising onValueChanged (code restoring state).
  void setValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  void minValue(float v);
  float maxValue() const { return maxValue_; }
  void maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void wholeNumbers(bool on);
  // 0 at the minimum, 1 at the maximum (0 for an empty range).
  float normalizedValue() const;
  void normalizedValue(float t);

  SliderDirection direction() const { return direction_; }
  void direction(SliderDirection d);
  RectTransform* fillRect() const { return fillRect_.get(); }
  void fillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void handleRect(RectTransform* r);

  OnValueChanged onValueChanged;

  // The value under a screen point, from the area the handle or the fill moves in.
  bool valueAt(glm::vec2 screen, float& out) const;

  void onPointerDown(const PointerEventData& event) override;
  void onDrag(const PointerEventData& event) override;
  // Scene files set the fields directly; this brings the value back into range after.
  void onCreate() override;
  void onEnable() override;

  static void registerType();

 private:
  float clampValue(float v) const;
  void set(float v, bool notify);
  void updateVisuals();
  void setFromPointer(glm::vec2 screen);
  int axis() const;
  bool reversed() const;

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace eng
