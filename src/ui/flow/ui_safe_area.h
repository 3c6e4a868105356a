#pragma once
// UI_SafeArea: keeps what a screen puts at its sides off a phone's notch and rounded corners.
// The player picks an inset in Settings (stored under "SafeAreaInset", canvas units of the
// 1080-high canvas); every rectangle carrying this component gives way by it on the left and
// the right (a landscape phone has its notch on one side, and which one flips as it turns):
// a rectangle stretched across its parent draws in on both sides, one anchored to a side
// moves away from it, a centred one stays. Applied when it is enabled and at once on a change.
#include <glm/glm.hpp>

#include "engine/core/scene_object.h"

namespace farshot {

class UI_SafeArea : public eng::Component {
 public:
  static constexpr int kMaxInset = 160;
  // The insets the Settings row goes through, in order.
  static constexpr int kSteps[] = {0, 40, 80, 120};

  // The stored inset, 0 when none was stored, held to 0..kMaxInset.
  static int inset();
  // Stores the inset (held to 0..kMaxInset) and moves every safe area in the running scenes.
  static void inset(int units);
  // The step after `units` (after the last: back to 0).
  static int nextInset(int units);

  void onEnable() override { apply(); }
  void apply();

 private:
  bool kept_ = false;
  glm::vec2 sceneAnchoredPosition_{0};
  glm::vec2 sceneSizeDelta_{0};
};

}  // namespace farshot
