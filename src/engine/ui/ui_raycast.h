#pragma once
// Which UI is under a screen point. Canvases are tried front to back, and inside one the
// graphics in reverse draw order, so the first hit is what the player sees on top. A
// graphic takes part when its object is active, it is enabled, raycastTarget is on and no
// CanvasGroup above turns blocksRaycasts off, and the point lies inside every RectMask above.
// Positions are screen pixels.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

class Graphic;
class SceneObject;

struct UiHit {
  Ref<Graphic> graphic;
  Ref<SceneObject> object;
};

// Every graphic under the point, top-most first.
std::vector<UiHit> raycastUiAll(glm::vec2 screen);
// The object of the top-most graphic under the point, or null.
SceneObject* raycastUi(glm::vec2 screen);

}  // namespace eng
