#pragma once
// SpriteRenderer: draws a sprite as a quad in its object's x-y plane, facing -z (a camera
// looking along +z sees it), tinted by a colour through the vertex colours. It always draws
// with its own instance of the unlit material (its _MainTex is the sprite's texture), in
// the transparent queue so sprites blend over the scene; sortingOrder stacks them.
// No sprite: nothing drawn. Owned by its object; collected once a frame.
#include <memory>

#include "engine/render/renderer_component.h"

namespace eng {

class Sprite;

class SpriteRenderer final : public RendererComponent {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void sprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void color(Color c) { color_ = c; }

  void collect(std::vector<DrawItem>& out, const DrawViewer& viewer) override;
  static void registerType();

 protected:
  const char* defaultMaterialName() const override { return "Default-Unlit"; }

 private:
  std::shared_ptr<const Sprite> sprite_;
  Color color_ = Color::white();
  // The quad as last built, and what it was built from.
  std::shared_ptr<MeshData> quad_;
  std::shared_ptr<const Sprite> builtSprite_;
  Color builtColor_;
};

}  // namespace eng
