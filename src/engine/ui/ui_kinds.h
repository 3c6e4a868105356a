#pragma once
// What part a component plays in the UI, worked out once per component type: the canvas
// walks visit every object every frame, and asking dynamic_cast the same questions of the
// same types each time was most of an idle frame's cost.
#include <cstdint>

namespace eng {

class Component;

enum UiKind : std::uint32_t {
  kUiRect = 1u << 0,           // RectTransform
  kUiGraphic = 1u << 1,        // Graphic
  kUiCanvasGroup = 1u << 2,    // CanvasGroup
  kUiLayoutElement = 1u << 3,  // LayoutElement
  kUiLayoutGroup = 1u << 4,    // LayoutGroup
  kUiRectMask = 1u << 5,       // RectMask
};

std::uint32_t uiKindsOf(const Component& component);

}  // namespace eng
