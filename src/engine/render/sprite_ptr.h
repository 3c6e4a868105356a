#pragma once
// The handle every sprite field holds, engine or game. Sprites are shared and never change
// once made, so the handle is to a const sprite; it is the one sprite type scene files know
// ({"sprite": "UI/NAME"} or null), so a field of any other sprite handle type cannot load.
#include <memory>

namespace eng {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
