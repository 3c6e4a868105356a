#pragma once
// GUI_SliderImage: a bar drawn by cutting an image's width: every frame the image is
// sliderValue × its first-frame width wide and keeps its first-frame height. Owned by
// the image's object; code sets sliderValue (0..1; above 1 overfills, below 0 shows nothing).
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Image;
}

namespace farshot {

class GUI_SliderImage : public eng::Component {
 public:
  float sliderValue = 1;
  float curLenght = 0;
  float curHight = 0;
  eng::Ref<eng::Image> image;

  void onStart() override;
  void update() override;
};

}  // namespace farshot
