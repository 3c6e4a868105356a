/*
 * Checks that a decoration shows one sprite drawn from the seeded generator and that bad setups
 * log one line. The helper shownUnder seeds the generator, builds a small world and steps one
 * frame, and the tests compare its result with a draw they make themselves. Since the generator is
 * global, seeding has to come right before the code whose draw is checked.
 */
#include "effects/random_sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace farshot;
using SpritePtr = std::shared_ptr<const eng::Sprite>;

// The sprites have no texture; the tests tell them apart by pointer and by name.
std::vector<SpritePtr> makeSprites(int n) {
  std::vector<SpritePtr> out;
  for (int i = 0; i < n; ++i)
    out.push_back(std::make_shared<eng::Sprite>(nullptr, eng::PixelRect{}, glm::vec2(0.5f), 100.0f,
                                                "Decor" + std::to_string(i)));
  return out;
}

// Starts one decoration under `seed` and answers the sprite it shows.
SpritePtr shownUnder(std::uint64_t seed, const std::vector<SpritePtr>& sprites) {
  eng::World world;
  eng::Time::reset();
  eng::Random::seed(seed);
  eng::SceneObject& o = world.createObject("Decoration");
  eng::SpriteRenderer& renderer = o.addComponent<eng::SpriteRenderer>();
  RandomSprite& random = o.addComponent<RandomSprite>();
  // The list can be filled after the component is added, because the choice is made on the first
  // frame.
  random.sprites = sprites;
  world.step(1.0 / 60);
  EXPECT_EQ(random.spriteRender.get(), &renderer);
  // The shared pointer keeps the sprite valid after the local world is gone.
  return renderer.sprite();
}

TEST(RandomSpriteTest, TheChoiceIsTheSeededGeneratorsDraw) {
  const std::vector<SpritePtr> sprites = makeSprites(4);
  std::set<std::string> seen;
  for (std::uint64_t seed = 1; seed <= 64; ++seed) {
    eng::Random::seed(seed);
    // The upper bound is exclusive, so this gives 0 to 3. shownUnder seeds again with the same
    // value, so the component's first draw must be this number.
    const int expected = eng::Random::range(0, 4);
    const SpritePtr shown = shownUnder(seed, sprites);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, sprites[static_cast<std::size_t>(expected)]) << "seed " << seed;
    EXPECT_EQ(shownUnder(seed, sprites), shown) << "seed " << seed << " again";
    seen.insert(shown->name());
  }
  // Every entry can come up, the last one included.
  EXPECT_EQ(seen, (std::set<std::string>{"Decor0", "Decor1", "Decor2", "Decor3"}));
}

TEST(RandomSpriteTest, ASingleSpriteIsAlwaysShown) {
  const std::vector<SpritePtr> one = makeSprites(1);
  for (std::uint64_t seed : {0u, 1u, 7u, 12345u}) EXPECT_EQ(shownUnder(seed, one), one[0]) << seed;
}

TEST(RandomSpriteTest, NoSpritesOrNoRendererLogsOneLineAndChangesNothing) {
  {
    eng::World world;
    eng::LogCapture cap;
    eng::SceneObject& o = world.createObject("Decoration");
    eng::SpriteRenderer& renderer = o.addComponent<eng::SpriteRenderer>();
    // A sprite set beforehand shows whether the component overwrites the renderer although it has
    // nothing to choose from.
    const SpritePtr before = makeSprites(1)[0];
    renderer.sprite(before);
    o.addComponent<RandomSprite>();
    world.step(1.0 / 60);
    // The second frame would reveal an error that repeats on each frame.
    world.step(1.0 / 60);
    EXPECT_EQ(renderer.sprite(), before);
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_TRUE(cap.containsError("no sprites"));
  }
  {
    eng::World world;
    eng::LogCapture cap;
    world.createObject("Decoration").addComponent<RandomSprite>().sprites = makeSprites(2);
    world.step(1.0 / 60);
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_TRUE(cap.containsError("no SpriteRenderer"));
  }
}

}  // namespace
