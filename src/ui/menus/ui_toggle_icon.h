#pragma once
// UI_ToggleIcon: the picture beside a switch that says its state (a speaker, or the speaker
// struck through). Follows the toggle however it was set: a click, code setting it without
// notifying, a stored setting read at start-up.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_ptr.h"

namespace eng {
class Image;
class Toggle;
}  // namespace eng

namespace farshot {

class UI_ToggleIcon : public eng::Component {
 public:
  eng::Ref<eng::Toggle> toggle;
  eng::Ref<eng::Image> image;
  eng::SpritePtr onSprite;
  eng::SpritePtr offSprite;

  void onEnable() override { shown_ = -1; }
  void update() override;
  // Whether the on picture is shown (false before the first frame or without a toggle).
  bool showsOn() const { return shown_ == 1; }

 private:
  int shown_ = -1;  // -1: nothing shown yet
};

}  // namespace farshot
