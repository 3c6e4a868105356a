#pragma once
// GUI_Milight: one bulb of a marquee — an image that shows the open or the closed sprite
// at the sprite's native size. GUI_MiLightList switches a row of them. Owned by the
// image's object.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace farshot {

class GUI_Milight : public eng::Component {
 public:
  std::shared_ptr<const eng::Sprite> openSprite;
  std::shared_ptr<const eng::Sprite> closeSprite;
  eng::Ref<eng::Image> image;

  void Open();
  void Close();
  // Close() when off, else Open().
  void SetLightOff(bool off);
  // Whether the bulb shows its open sprite (the kit's state section and tests read it).
  bool isOpen() const { return isOpen_; }

  void onCreate() override;

 private:
  void Show(const std::shared_ptr<const eng::Sprite>& sprite);
  bool isOpen_ = false;
};

}  // namespace farshot
