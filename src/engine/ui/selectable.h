#pragma once
// Selectable: the base of the widgets a player presses (Button, Slider, Toggle,
// Dropdown): the interactable switch, the target graphic that shows the state, and the
// colour tint for normal, pressed and disabled. The tint goes to the graphic's tint(), not
// its color(), so code that greys or fades a graphic keeps its own colour. A widget is
// interactable when its own switch is on and no CanvasGroup above turns it off.
// Owned by its object; the event system calls the handlers.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool operator==(const ColorBlock&) const = default;
};

enum class SelectableTransition { None, ColorTint };

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void interactable(bool on);
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void targetGraphic(Graphic* g);
  SelectableTransition transition() const { return transition_; }
  void transition(SelectableTransition t);
  const ColorBlock& colors() const { return colors_; }
  void colors(const ColorBlock& c);
  // While pressed the object is drawn this much smaller (1: not at all), so a press shows
  // under the finger even where the tint is hard to see.
  float pressScale() const { return pressScale_; }
  void pressScale(float s) { pressScale_ = s; }

  // Its switch, the canvas groups above, and active and enabled.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  // Shows the current state on the target graphic (groups call it when they change).
  void refreshLook();

  void onPointerDown(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;
  void onCreate() override { refreshLook(); }
  void onEnable() override { refreshLook(); }
  void onDisable() override;

  template <class B>
  static void addFields(B& builder) {
    builder.field("interactable", &Selectable::interactable_)
        .field("targetGraphic", &Selectable::targetGraphic_)
        .field("transition", &Selectable::transition_)
        .field("colors", &Selectable::colors_)
        .field("pressScale", &Selectable::pressScale_);
  }

 protected:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  ColorBlock colors_;
  bool pressed_ = false;
  float pressScale_ = 1;

 private:
  void showPressed(bool on);
  glm::vec3 restScale_{1.0f};
  bool shrunk_ = false;
};

}  // namespace eng
