#pragma once
// GUI_Materials: grays out a whole panel at once — every image below it takes the gray
// material, every text turns white and every shadow a soft black — and restores what it
// noted on creation. isGray tracks the state, so repeated calls in one direction do
// nothing and a restore always brings back the creation-time colours. Owned by the
// panel's object; screens call it when an offer or level becomes (un)available.
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "kit/widgets/gui_button.h"

namespace eng {
class Graphic;
class Image;
class Shadow;
}  // namespace eng

namespace farshot {

// One text colour or shadow colour to restore; exactly one of graphic and shadow is set.
struct ColorInfo {
  eng::Color defulColor = eng::Color::white();
  eng::Ref<eng::Graphic> graphic;
  eng::Ref<eng::Shadow> shadow;
};

class GUI_Materials : public eng::Component {
 public:
  static constexpr eng::Color kGrayTextColor{1, 1, 1, 1};
  static constexpr eng::Color kGrayShadowColor{0, 0, 0, 0.5f};

  bool isGray = false;
  std::vector<eng::Ref<eng::Image>> images;
  std::vector<ColorInfo> colorInfos;
  GUI_MaterialPtr buttonDefulMaterial;
  GUI_MaterialPtr buttonGrayMaterial;

  void SetGrayShader();
  void CancelGrayShader();

  // Collects the images, texts and shadows on and below the object (hidden ones too, so
  // a part shown later matches the panel) and loads the materials left unset.
  void onCreate() override;
};

}  // namespace farshot
