#pragma once
// A sprite: a rectangle of a texture with a native size in pixels, a pivot and a scale
// to world units. Shared through std::shared_ptr by images and sprite renderers.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/camera_math.h"
#include "engine/render/mesh_data.h"
#include "engine/render/sprite_ptr.h"

namespace eng {

class Texture;

// Normalised texture rectangle: (u0, v0) bottom-left, (u1, v1) top-right.
struct UvRect {
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

class Sprite {
 public:
  // region: pixels of the texture, origin bottom-left; an empty region means the whole texture.
  Sprite(std::shared_ptr<Texture> texture, PixelRect region = {}, glm::vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f, std::string name = {});

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const PixelRect& region() const { return region_; }
  glm::vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  glm::vec2 nativeSize() const {
    return {static_cast<float>(region_.width), static_cast<float>(region_.height)};
  }
  UvRect uvRect() const;
  // A quad of nativeSize / pixelsPerUnit world units around the pivot, in the x-y plane,
  // front towards -z (seen by a camera looking along +z).
  MeshData buildQuad(Color color = Color::white()) const;

 private:
  std::shared_ptr<Texture> texture_;
  PixelRect region_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
  std::string name_;
};

}  // namespace eng
