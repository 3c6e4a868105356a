/*
 * Turns a pixel rectangle of a texture into UVs and a coloured quad in world units. The
 * constructor replaces a null texture, an empty region or a scale that is not positive, so the
 * other methods need not check for them.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace eng {

Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect region, glm::vec2 pivot, float pixelsPerUnit,
               std::string name)
    : texture_(texture ? std::move(texture) : missingTexture()),
      region_(region),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      name_(std::move(name)) {
  if (region_.width <= 0 || region_.height <= 0) region_ = {0, 0, texture_->width(), texture_->height()};
}

UvRect Sprite::uvRect() const {
  // A texture of zero size would otherwise divide by zero.
  float w = static_cast<float>(std::max(texture_->width(), 1)),
        h = static_cast<float>(std::max(texture_->height(), 1));
  return {static_cast<float>(region_.x) / w, static_cast<float>(region_.y) / h,
          static_cast<float>(region_.x + region_.width) / w,
          static_cast<float>(region_.y + region_.height) / h};
}

MeshData Sprite::buildQuad(Color color) const {
  glm::vec2 size = nativeSize() / pixelsPerUnit_;
  // A 200x100 region at 100 pixels per unit with a centred pivot runs from (-1, -0.5) to (1, 0.5).
  glm::vec2 lo = -pivot_ * size, hi = lo + size;
  UvRect uv = uvRect();
  MeshData m;
  m.setName(name_);
  // The corners go top-left, top-right, bottom-right, bottom-left; the UVs and indices below
  // depend on that order.
  m.setPositions({{lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}, {lo.x, lo.y, 0}});
  m.setNormals(std::vector<glm::vec3>(4, {0, 0, -1}));
  m.setColors(std::vector<Color>(4, color));
  m.setUvs({{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}});
  m.setIndices({0, 1, 2, 0, 2, 3});
  return m;
}

}  // namespace eng
