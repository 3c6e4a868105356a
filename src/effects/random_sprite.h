#pragma once
// RandomSprite: gives the SpriteRenderer on its object one picture drawn at random (the
// seedable generator) from `sprites` when it starts, so repeated decorations do not all look
// the same. Nothing runs per frame. Owned by its object.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace farshot {

class RandomSprite : public eng::Component {
 public:
  std::vector<std::shared_ptr<const eng::Sprite>> sprites;  // scene data
  eng::Ref<eng::SpriteRenderer> spriteRender;

  void onStart() override;
};

}  // namespace farshot
