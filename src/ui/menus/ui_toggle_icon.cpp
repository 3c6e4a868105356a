/*
 * Polls the toggle every frame and swaps the sprite only when its state differs from the last one
 * seen.
 */
#include "ui/menus/ui_toggle_icon.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace farshot {

void UI_ToggleIcon::update() {
  const eng::Toggle* t = toggle.get();
  eng::Image* i = image.get();
  if (!t || !i) return;
  const int on = t->isOn() ? 1 : 0;
  if (on == shown_) return;
  // Recorded even when the sprite is missing; the old picture then stays until the toggle flips.
  shown_ = on;
  if (const eng::SpritePtr& sprite = on ? onSprite : offSprite) i->sprite(sprite);
}

FARSHOT_REGISTER(UI_ToggleIcon) {
  eng::registerComponent<UI_ToggleIcon>("UI_ToggleIcon")
      .field("toggle", &UI_ToggleIcon::toggle)
      .field("image", &UI_ToggleIcon::image)
      .field("onSprite", &UI_ToggleIcon::onSprite)
      .field("offSprite", &UI_ToggleIcon::offSprite);
}

}  // namespace farshot
