/*
 * Swaps one image between two sprites. Open and Close note the state and hand their sprite to
 * Show, which finds the image and fits its size.
 */
#include "kit/widgets/gui_milight.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"

namespace farshot {

void GUI_Milight::onCreate() { image = getComponent<eng::Image>(); }

void GUI_Milight::Show(const std::shared_ptr<const eng::Sprite>& sprite) {
  // A list may switch a bulb whose object has not been created yet.
  if (!image) image = getComponent<eng::Image>();
  eng::Image* img = image.get();
  if (!img) return;
  img->sprite(sprite);
  // A null sprite has no native size, so the image keeps the size it had.
  if (sprite) img->setNativeSize();
}

void GUI_Milight::Open() {
  // Set before Show, so the state changes even when there is no image to draw it.
  isOpen_ = true;
  Show(openSprite);
}

void GUI_Milight::Close() {
  isOpen_ = false;
  Show(closeSprite);
}

void GUI_Milight::SetLightOff(bool off) {
  if (off)
    Close();
  else
    Open();
}

FARSHOT_REGISTER(GUI_Milight) {
  eng::registerComponent<GUI_Milight>("GUI_Milight")
      .field("openSprite", &GUI_Milight::openSprite)
      .field("closeSprite", &GUI_Milight::closeSprite)
      .field("image", &GUI_Milight::image);
}

}  // namespace farshot
