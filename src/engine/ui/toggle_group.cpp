/*
 * Keeps a list of joined toggles and, when one reports that it came on, turns the others off
 * through Toggle::setByGroup(). Toggles add and remove themselves as they are enabled, disabled or
 * moved to another group. The list refers to toggles without owning them, so an entry is checked
 * for null before its toggle is used.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/scene/type_registry.h"
#include "engine/ui/toggle.h"

namespace eng {

void ToggleGroup::registerToggle(Toggle& t) {
  // Toggle::group() and Toggle::onEnable() can both add the same toggle; a second entry would list
  // it twice in activeToggles().
  for (const Ref<Toggle>& r : toggles_)
    if (r.get() == &t) return;
  toggles_.emplace_back(&t);
}

void ToggleGroup::unregisterToggle(Toggle& t) {
  // Entries whose toggle is gone are swept out here too.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& r) { return !r || r.get() == &t; }),
                 toggles_.end());
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get(); t && t->isActiveAndEnabled() && t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

void ToggleGroup::notifyToggleOn(Toggle& on, bool notify) {
  const std::vector<Ref<Toggle>> members = toggles_;  // a listener may leave the group
  for (const Ref<Toggle>& r : members)
    if (Toggle* t = r.get(); t && t != &on) t->setByGroup(false, notify);
}

void ToggleGroup::registerType() {
  registerComponent<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

FARSHOT_REGISTER(ToggleGroup) { ToggleGroup::registerType(); }

}  // namespace eng
