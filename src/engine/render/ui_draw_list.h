#pragma once
// Screen-space quads for the UI overlay, in pixels from the screen's bottom-left. The UI
// layer appends them in back-to-front order every frame; the renderer draws them after
// every camera, batching neighbours that share texture, material and clip.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/camera_math.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"

namespace eng {

class Texture;
class Material;
class FontFace;

// A rounded box the UI shader draws itself (no texture), crisp at any size: `half` is the
// box's half size and `radius` its corner radius, in screen pixels. `ring` > 0 draws only a
// border that wide; `blur` > 0 draws a soft shadow whose edge fades over that many pixels
// (the quad is then the box grown by `blur`). A zero half size means a plain quad.
struct UiShape {
  glm::vec2 half{0.0f};
  float radius = 0;
  float ring = 0;
  float blur = 0;
  bool on() const { return half.x > 0 && half.y > 0; }
  bool operator==(const UiShape&) const = default;
};

struct UiQuad {
  // Bottom-left, bottom-right, top-right, top-left; any quad shape (rotated, skewed) works.
  std::array<glm::vec2, 4> corners{};
  std::array<glm::vec2, 4> uvs{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
  Color color = Color::white();
  std::shared_ptr<const Texture> texture;    // null samples white
  std::shared_ptr<const Material> material;  // null: the UI/Default shader; its _Color multiplies
  bool clipped = false;
  PixelRect clip;  // scissor in screen pixels when clipped
  UiShape shape;
  // Colour of the top edge (corners 2 and 3) for a vertical gradient; `color` is the bottom's.
  bool gradient = false;
  Color topColor = Color::white();
  // A border or a soft shadow: it outlines or darkens, never hides what is under it.
  bool decoration() const { return shape.on() && (shape.ring > 0 || shape.blur > 0); }

  static UiQuad rect(glm::vec2 min, glm::vec2 max, Color color,
                     std::shared_ptr<const Texture> texture = nullptr, UvRect uv = {});
};

struct UiDrawList {
  std::vector<UiQuad> quads;

  void clear() { quads.clear(); }
  void add(UiQuad q) { quads.push_back(std::move(q)); }
  // One quad per visible glyph of a layout made with `face`, placed with the layout's
  // rectangle at `origin` (its bottom-left corner, pixels). Renders missing glyphs into the
  // face's atlas on the way.
  void addText(FontFace& face, const TextLayout& layout, glm::vec2 origin, Color color,
               std::shared_ptr<const Material> material = nullptr, const PixelRect* clip = nullptr);
};

}  // namespace eng
