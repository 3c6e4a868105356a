/*
 * Sends pointer clicks and direct calls alike through press(), so both meet the same
 * isInteractable() check before onClick is raised.
 */
#include "engine/ui/button.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"

namespace eng {

bool Button::press() {
  if (!isInteractable()) return false;
  onClick.raise();
  return true;
}

void Button::onPointerClick(const PointerEventData&) { press(); }

void Button::registerType() {
  auto b = registerComponent<Button>("Button");
  Selectable::addFields(b);
}

FARSHOT_REGISTER(Button) { Button::registerType(); }

}  // namespace eng
