/*
 * Draws a sprite as one quad. collect rebuilds the quad when it is out of date, gives the material
 * the sprite's texture and appends a draw item placed by the transform. registerType exposes the
 * sprite and colour as fields.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"

namespace eng {

void SpriteRenderer::collect(std::vector<DrawItem>& out, const DrawViewer&) {
  // Without a sprite nothing is drawn, but a quad built earlier stays for reuse.
  if (!sprite_) return;
  if (!quad_) quad_ = std::make_shared<MeshData>();
  // Comparing with the values last built catches a change however the fields were written. A
  // sprite is compared by pointer, which is enough because sprites never change once made.
  if (builtSprite_ != sprite_ || !(builtColor_ == color_) || quad_->vertexCount() == 0) {
    // Streams are copied in place so the GPU copy is updated, not made anew, when a tween
    // changes the colour every frame.
    MeshData q = sprite_->buildQuad(color_);
    quad_->setName(q.name());
    quad_->setPositions(q.positions());
    quad_->setNormals(q.normals());
    quad_->setColors(q.colors());
    quad_->setUvs(q.uvs());
    quad_->setIndices(q.indices());
    builtSprite_ = sprite_;
    builtColor_ = color_;
  }
  std::shared_ptr<Material> m = material();
  if (m->texture(kMainTexture) != sprite_->texture()) m->setMainTexture(sprite_->texture());
  // Only a negative queue is replaced; one already set to zero or more is kept.
  if (m->renderQueue() < 0) m->setRenderQueue(kTransparentQueue);
  out.push_back(makeItem(quad_, transform().localToWorldMatrix()));
}

void SpriteRenderer::registerType() {
  auto b = registerComponent<SpriteRenderer>("SpriteRenderer")
               .field("sprite", &SpriteRenderer::sprite_)
               .field("color", &SpriteRenderer::color_);
  registerBaseFields(b);
}

FARSHOT_REGISTER(SpriteRenderer) { SpriteRenderer::registerType(); }

}  // namespace eng
