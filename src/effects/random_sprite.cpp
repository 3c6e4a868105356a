/*
 * Chooses a sprite once, at start. Both failure cases return before the draw, so they take no
 * number from the random generator.
 */
#include "effects/random_sprite.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/type_registry.h"

namespace farshot {

void RandomSprite::onStart() {
  spriteRender = getComponent<eng::SpriteRenderer>();
  eng::SpriteRenderer* renderer = spriteRender.get();
  if (!renderer) {
    eng::log::error("RandomSprite on '", sceneObject().name(), "': no SpriteRenderer on its object");
    return;
  }
  // An empty list would index past its end; the renderer keeps the sprite it has.
  if (sprites.empty()) {
    eng::log::error("RandomSprite on '", sceneObject().name(),
                    "': no sprites to choose from; the sprite stays");
    return;
  }
  // The upper bound passed is the list's size, so the draw has to exclude it: with 3 sprites the
  // valid indices are 0, 1 and 2.
  const int i = eng::Random::range(0, static_cast<int>(sprites.size()));
  renderer->sprite(sprites[static_cast<std::size_t>(i)]);
}

FARSHOT_REGISTER(RandomSprite) {
  eng::registerComponent<RandomSprite>("RandomSprite")
      .field("sprites", &RandomSprite::sprites)
      .field("spriteRender", &RandomSprite::spriteRender);
}

}  // namespace farshot
