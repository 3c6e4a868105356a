#pragma once
// Shadow: draws a copy of the graphic on the same object behind it, offset by
// effectDistance (local units; +x right, +y up) in effectColor. With useGraphicAlpha the
// copy's alpha is also scaled by the graphic's, so a fading text fades its shadow.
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

  void onEnable() override { changed(); }
  void onDisable() override { changed(); }

  static void registerType();

 private:
  void changed();

  Color effectColor_{0, 0, 0, 0.5f};
  glm::vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace eng
