/*
 * Combines the groups on an object and its ancestors into one state. applyGroups() folds in a
 * single object's groups, and groupStateOf() repeats it from the root down. Changes that can
 * affect whether widgets are usable refresh the selectables below at once, while alpha and
 * blocksRaycasts are only stored for the next reader.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_kinds.h"

namespace eng {

// The finite check comes first because clamp would let NaN through; 1.7 becomes 1 and NaN becomes
// opaque.
void CanvasGroup::alpha(float a) { alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f; }

void CanvasGroup::interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  refreshSelectables();
}

void CanvasGroup::ignoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  refreshSelectables();
}

void CanvasGroup::onEnable() { refreshSelectables(); }
void CanvasGroup::onDisable() { refreshSelectables(); }

void CanvasGroup::refreshSelectables() {
  for (Selectable* s : sceneObject().getComponentsInChildren<Selectable>()) s->refreshLook();
}

GroupState applyGroups(const SceneObject& object, GroupState state) {
  for (const auto& c : object.components()) {
    if (!(uiKindsOf(*c) & kUiCanvasGroup)) continue;
    auto* g = static_cast<const CanvasGroup*>(c.get());
    if (!g->isActiveAndEnabled()) continue;
    // Also discards what earlier groups on this same object contributed.
    if (g->ignoreParentGroups()) state = GroupState{};
    state.alpha *= g->alpha();
    state.interactable = state.interactable && g->interactable();
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
  }
  return state;
}

GroupState groupStateOf(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
  GroupState state;
  // The order matters because of the reset: alphas 0.5, then 0.8 ignoring its parents, then 0.5
  // give 0.4, not 0.2.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = applyGroups(**it, state);
  return state;
}

void CanvasGroup::registerType() {
  registerComponent<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha_)
      .field("interactable", &CanvasGroup::interactable_)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

FARSHOT_REGISTER(CanvasGroup) { CanvasGroup::registerType(); }

}  // namespace eng
