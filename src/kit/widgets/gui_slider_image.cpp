/*
 * Scales an image's width by sliderValue. update works from the size noted in onStart, not from
 * the current width, so repeated cuts do not add up.
 */
#include "kit/widgets/gui_slider_image.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace farshot {

void GUI_SliderImage::onStart() {
  image = getComponent<eng::Image>();
  if (const auto* rt = getComponent<eng::RectTransform>(); rt && image) {
    curLenght = rt->width();
    curHight = rt->height();
  }
}

void GUI_SliderImage::update() {
  if (!image) return;
  // At a noted width of 200, a value of 0.25 gives 50, 1.5 gives 300 and -1 gives 0.
  if (auto* rt = getComponent<eng::RectTransform>())
    rt->size({std::max(0.0f, sliderValue) * curLenght, curHight});
}

FARSHOT_REGISTER(GUI_SliderImage) {
  eng::registerComponent<GUI_SliderImage>("GUI_SliderImage")
      .field("sliderValue", &GUI_SliderImage::sliderValue)
      .field("curLenght", &GUI_SliderImage::curLenght)
      .field("curHight", &GUI_SliderImage::curHight)
      .field("image", &GUI_SliderImage::image);
}

}  // namespace farshot
