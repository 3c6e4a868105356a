/*
 * Keeps a pressed flag and an on switch, and shows them as a tint on the target graphic and a
 * smaller scale on the object. Setters and pointer handlers change the state first and then call
 * refreshLook(), which picks the colour from it. The scale is handled apart, in showPressed().
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng {

void Selectable::interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  refreshLook();
}

void Selectable::targetGraphic(Graphic* g) {
  // The graphic being let go gets white back, or it would keep the tint of the last state.
  if (Graphic* old = targetGraphic_.get(); old && old != g) old->tint(Color::white());
  targetGraphic_ = g;
  refreshLook();
}

void Selectable::transition(SelectableTransition t) {
  transition_ = t;
  // refreshLook() leaves the graphic alone under None, so the old tint must be cleared here.
  if (t == SelectableTransition::None) {
    if (Graphic* g = targetGraphic_.get()) g->tint(Color::white());
  }
  refreshLook();
}

void Selectable::colors(const ColorBlock& c) {
  colors_ = c;
  refreshLook();
}

bool Selectable::isInteractable() const {
  return interactable_ && isActiveAndEnabled() && groupStateOf(sceneObject()).interactable;
}

void Selectable::refreshLook() {
  Graphic* g = targetGraphic_.get();
  if (!g || transition_ != SelectableTransition::ColorTint) return;
  // Disabled wins over pressed: a button switched off under the finger greys at once.
  const bool usable = interactable_ && groupStateOf(sceneObject()).interactable;
  g->tint(!usable ? colors_.disabledColor : pressed_ ? colors_.pressedColor : colors_.normalColor);
}

void Selectable::showPressed(bool on) {
  Transform& t = sceneObject().transform();
  // shrunk_ stops a second press from compounding: at 0.9, two would give 0.81 and overwrite the
  // saved rest scale.
  if (on && !shrunk_ && pressScale_ != 1 && pressScale_ > 0) {
    restScale_ = t.localScale();
    t.localScale(restScale_ * pressScale_);
    shrunk_ = true;
  } else if (!on && shrunk_) {
    t.localScale(restScale_);
    shrunk_ = false;
  }
}

void Selectable::onPointerDown(const PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  showPressed(true);
  refreshLook();
}

void Selectable::onPointerUp(const PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  showPressed(false);
  refreshLook();
}

void Selectable::onDisable() {
  pressed_ = false;
  showPressed(false);
  // Set directly, because refreshLook() would pick the disabled colour if the switch is off.
  if (Graphic* g = targetGraphic_.get(); g && transition_ == SelectableTransition::ColorTint)
    g->tint(colors_.normalColor);
}

FARSHOT_REGISTER(ColorBlock) {
  registerEnum<SelectableTransition>(
      {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
  registerRecord<ColorBlock>("ColorBlock")
      .field("normalColor", &ColorBlock::normalColor)
      .field("pressedColor", &ColorBlock::pressedColor)
      .field("disabledColor", &ColorBlock::disabledColor);
}

}  // namespace eng
