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

struct UiQuad {
  // Bottom-left, bottom-right, top-right, top-left; any quad shape (rotated, skewed) works.
  std::array<glm::vec2, 4> corners{};
  std::array<glm::vec2, 4> uvs{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
  Color color = Color::white();
  std::shared_ptr<const Texture> texture;    // null samples white
  std::shared_ptr<const Material> material;  // null: the UI/Default shader; its _Color multiplies
  bool clipped = false;
  PixelRect clip;  // scissor in screen pixels when clipped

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
