#pragma once
// RectMask: everything below its object (its own graphics too) is seen only inside its
// rectangle on screen. The canvas draws those graphics through a scissor and leaves out quads
// wholly outside; the ray cast ignores the parts outside, so a press on a clipped-away button
// falls to whatever lies behind it. Masks nest by intersecting; a rotated mask clips to its
// rectangle's screen-aligned bounds. Switching it off shows and hits everything again.
// Owned by its object; it needs a RectTransform there (without one it clips nothing).
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/camera_math.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class SceneObject;
class RectTransform;

class RectMask final : public Component {
 public:
  static void registerType();
};

// What clips an object's graphics, in screen pixels. `active` false: nothing does.
struct UiClip {
  bool active = false;
  UiRect rect;
  // An active clip of no area shows and hits nothing.
  bool contains(glm::vec2 screen) const {
    return !active || (rect.width > 0 && rect.height > 0 && rect.contains(screen));
  }
  bool operator==(const UiClip&) const = default;
};

// The clip below `object`: the inherited one narrowed by the enabled masks on the object, whose
// rectangle `rect` is placed on screen by `world`. Cheap for an object without a mask.
UiClip applyMasks(const SceneObject& object, const glm::mat4& world, const UiRect& rect, UiClip inherited);

// The clip that the enabled masks on `object` and above it put on its graphics, as the canvas
// draws them (for reports and tools; the canvas and the ray cast carry it down their walks).
UiClip clipOf(const SceneObject& object);
// The part of an object's rectangle that shows through the masks above it, screen pixels;
// zero in size when none of it does.
UiRect visiblePixelRect(const SceneObject& object);

// The scissor for a clip: edges rounded to whole pixels, never negative in size.
PixelRect clipPixels(const UiRect& clip);

}  // namespace eng
