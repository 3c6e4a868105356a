#pragma once
// The game's own layer: the engine numbers the built-in layers (engine/physics/physics_layers.h),
// the game names the ones it claims. docs/layers.md has the table.

namespace farshot {

// The live gun and the scope model; only the gun camera draws it, over the world picture.
inline constexpr int kLayerGun = 8;

}  // namespace farshot
