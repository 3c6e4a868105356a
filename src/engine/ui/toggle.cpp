/*
 * Flips a switch state, shows or hides its check mark to match, and keeps that state in step with
 * an optional exclusive group. Clicks and code changes go through set(), which checks the group's
 * rule before switching off and tells the group after switching on; the group answers the other
 * toggles through setByGroup(). Membership follows enabling and disabling.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace eng {

void Toggle::graphic(Graphic* g) {
  graphic_ = g;
  showGraphic();
}

void Toggle::group(ToggleGroup* g) {
  // The old group lets go first, or it would go on switching this toggle off.
  if (ToggleGroup* old = group_.get(); old && old != g) old->unregisterToggle(*this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->registerToggle(*this);
    if (isOn_) g->notifyToggleOn(*this);
  }
}

void Toggle::set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  const bool inGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The one that is on in an exclusive group stays on; turning another on moves it.
  if (inGroup && isOn_ && !on && !g->allowSwitchOff()) return;
  if (isOn_ == on) return;
  isOn_ = on;
  showGraphic();
  // The group acts before this toggle's own event: with A on and B clicked, A raises false, then B
  // raises true.
  if (inGroup && on) g->notifyToggleOn(*this, notify);
  if (notify) onValueChanged.raise(isOn_);
}

// Goes round set(), whose rule for groups that forbid switching off would keep this toggle on.
void Toggle::setByGroup(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  showGraphic();
  if (notify) onValueChanged.raise(isOn_);
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic_.get()) g->enabled(isOn_);
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (!isInteractable()) return;
  isOn(!isOn_);
}

void Toggle::onCreate() {
  Selectable::onCreate();
  showGraphic();
}

void Toggle::onEnable() {
  Selectable::onEnable();
  if (ToggleGroup* g = group_.get()) {
    g->registerToggle(*this);
    // Coming back while on turns the others off without raising their events.
    if (isOn_ && g->isActiveAndEnabled()) g->notifyToggleOn(*this, false);
  }
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (ToggleGroup* g = group_.get()) g->unregisterToggle(*this);
}

void Toggle::registerType() {
  auto b = registerComponent<Toggle>("Toggle");
  Selectable::addFields(b);
  b.field("isOn", &Toggle::isOn_).field("graphic", &Toggle::graphic_).field("group", &Toggle::group_);
}

FARSHOT_REGISTER(Toggle) { Toggle::registerType(); }

}  // namespace eng
