/*
 * Shifts or narrows a rectangle horizontally by a stored inset, working from the layout it had at
 * its first apply(). The static setter stores the clamped value, then calls apply() on the
 * instances found in the active and persistent scenes.
 */
#include "ui/flow/ui_safe_area.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/rect_transform.h"
#include "profile/save_keys.h"

namespace farshot {

int UI_SafeArea::inset() {
  return std::clamp(eng::PrefsStore::instance().getInt(save_keys::kSafeAreaInset, 0), 0, kMaxInset);
}

void UI_SafeArea::inset(int units) {
  eng::PrefsStore::instance().setInt(save_keys::kSafeAreaInset, std::clamp(units, 0, kMaxInset));
  eng::World* world = eng::World::currentOrNull();
  if (!world) return;
  for (eng::Scene* scene : {&world->activeScene(), &world->persistentScene()})
    for (UI_SafeArea* area : scene->findComponents<UI_SafeArea>()) area->apply();
}

// Picks the first larger step: 40 and 50 both give 80, and 120 wraps to 0.
int UI_SafeArea::nextInset(int units) {
  for (int step : kSteps)
    if (step > units) return step;
  return kSteps[0];
}

void UI_SafeArea::apply() {
  auto* rect = getComponent<eng::RectTransform>();
  if (!rect) return;
  // Saved once, so repeated calls don't add their insets together.
  if (!kept_) {
    kept_ = true;
    sceneAnchoredPosition_ = rect->anchoredPosition();
    sceneSizeDelta_ = rect->sizeDelta();
  }
  const float i = static_cast<float>(inset());
  glm::vec2 position = sceneAnchoredPosition_;
  glm::vec2 size = sceneSizeDelta_;
  const float lo = rect->anchorMin().x, hi = rect->anchorMax().x;
  if (hi > lo) {
    // Both edges in by i: the width loses 2i and the pivot keeps its share of it.
    size.x -= 2 * i;
    // With an inset of 40, a pivot of 0 moves the position by 40, 0.5 leaves it and 1 moves it by
    // -40.
    position.x += i * (1 - 2 * rect->pivot().x);
  } else if (hi <= 0.25f) {
    // Point anchors between 0.25 and 0.75 match no branch and stay put.
    position.x += i;
  } else if (lo >= 0.75f) {
    position.x -= i;
  }
  rect->anchoredPosition(position);
  rect->sizeDelta(size);
}

FARSHOT_REGISTER(UI_SafeArea) { eng::registerComponent<UI_SafeArea>("UI_SafeArea"); }

}  // namespace farshot
