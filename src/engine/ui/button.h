#pragma once
// Button: raises onClick when clicked (pressed and released over it) while interactable.
// The game kit's button derives from it and adds its own click event on top. Owned by
// its object; the event system (or the "click" script step) delivers the clicks.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
 public:
  using OnClick = Event<void()>;
  OnClick onClick;

  // Raises onClick when the button is active, enabled and interactable; false otherwise.
  bool press();
  void onPointerClick(const PointerEventData& event) override;

  static void registerType();
};

}  // namespace eng
