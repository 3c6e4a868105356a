#pragma once
// Shadow: draws a copy of the graphic on the same object behind it, offset by
// effectDistance (local units; +x right, +y up) in effectColor. With useGraphicAlpha the
// copy's alpha is also scaled by the graphic's, so a fading text fades its shadow.
// With `blur` (local units) a rounded box's copy is a soft shadow spread that far; other
// quads (sprites, glyphs) are copied sharp. With `outline` four copies go to the four
// diagonal offsets, ringing a text so it reads over any part of the 3D world.
// Owned by its object; read when the graphic's quads are generated.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace eng {

class Shadow final : public Component {
 public:
  Color effectColor() const { return effectColor_; }
  void effectColor(Color c);
  glm::vec2 effectDistance() const { return effectDistance_; }
  void effectDistance(glm::vec2 d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void useGraphicAlpha(bool on);
  float blur() const { return blur_; }
  void blur(float b);
  bool outline() const { return outline_; }
  void outline(bool on);

  void onEnable() override { changed(); }
  void onDisable() override { changed(); }

  static void registerType();

 private:
  void changed();

  Color effectColor_{0, 0, 0, 0.5f};
  glm::vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
  float blur_ = 0;
  bool outline_ = false;
};

}  // namespace eng
