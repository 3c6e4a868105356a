/*
 * Turns a sprite or a plain colour into UI quads and tells layout how large the image would like
 * to be. The setters ignore a value equal to the stored one; the others mark the geometry dirty,
 * and those that go through changed() also alert the parent's layout group. buildGeometry then
 * takes one of three paths: a plain box with optional rounding and outline, a single textured
 * quad, or the nine-part grid of buildSliced. Sizes come in canvas units from the draw context,
 * while borders are in sprite pixels.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_assets.h"

namespace eng {

// Sprite, type and border feed preferredWidth and preferredHeight, so a group on the parent has to
// run again. The corner, outline and gradient setters mark only the geometry because no reported
// size depends on them.
void Image::changed() {
  markGeometryDirty();
  LayoutRebuilder::markDirty(sceneObject());
}

std::string Image::spriteName() const { return sprite_ ? sprite_->name() : std::string(); }

void Image::spriteName(const std::string& name) { sprite(name.empty() ? nullptr : UiAssets::sprite(name)); }

// Compares pointers, not contents: another Sprite object with the same picture still counts as a
// change.
void Image::sprite(std::shared_ptr<const Sprite> s) {
  if (sprite_ == s) return;
  sprite_ = std::move(s);
  changed();
}

void Image::type(ImageType t) {
  if (type_ == t) return;
  type_ = t;
  changed();
}

void Image::border(glm::vec4 b) {
  if (border_ == b) return;
  border_ = b;
  changed();
}

void Image::fillCenter(bool on) {
  if (fillCenter_ == on) return;
  fillCenter_ = on;
  changed();
}

void Image::preserveAspect(bool on) {
  if (preserveAspect_ == on) return;
  preserveAspect_ = on;
  changed();
}

void Image::cornerRadius(float r) {
  if (cornerRadius_ == r) return;
  cornerRadius_ = r;
  markGeometryDirty();
}

void Image::outlineWidth(float w) {
  if (outlineWidth_ == w) return;
  outlineWidth_ = w;
  markGeometryDirty();
}

void Image::outlineColor(Color c) {
  if (outlineColor_ == c) return;
  outlineColor_ = c;
  markGeometryDirty();
}

void Image::gradientTop(Color c) {
  if (gradientTop_ == c) return;
  gradientTop_ = c;
  markGeometryDirty();
}

glm::vec2 Image::nativeSize() const { return sprite_ ? sprite_->nativeSize() : glm::vec2(0); }

void Image::setNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  // Keeps the anchors: a stretched image gets the native size through sizeDelta.
  rt->size(nativeSize());
}

// A sliced image asks only for room for its two borders, since the middle can shrink to nothing: a
// border of (10, 4, 12, 6) gives 22 wide and 10 high, whatever the sprite's size.
float Image::preferredWidth() const {
  return type_ == ImageType::Sliced ? border_.x + border_.z : nativeSize().x;
}
float Image::preferredHeight() const {
  return type_ == ImageType::Sliced ? border_.y + border_.w : nativeSize().y;
}

void Image::buildGeometry(const GraphicDrawContext& ctx, std::vector<UiQuad>& out) {
  const Color col = drawColor(ctx);
  const auto& s = sprite_;
  // An empty or inverted rectangle adds no quads, so the code below can count on a positive width
  // and height.
  if (ctx.rect.width <= 0 || ctx.rect.height <= 0) return;
  auto withGradient = [&](UiQuad q) {
    // White would leave the colour as it is, so the quad stays flat. Otherwise the top colour
    // starts from the quad's own colour and carries its alpha along.
    if (gradientTop_ != Color::white()) {
      q.gradient = true;
      q.topColor = q.color * gradientTop_;
    }
    return q;
  };
  if (!s) {
    UiQuad fill = withGradient(makeUiQuad(ctx.world, ctx.rect.min(), ctx.rect.max(), col));
    // Without rounding or outline the quad needs no shape and goes out as an ordinary rectangle.
    if (cornerRadius_ <= 0 && outlineWidth_ <= 0) {
      out.push_back(std::move(fill));
      return;
    }
    // Pixels per canvas unit along each axis of the placement (a canvas scales evenly).
    const glm::vec2 scale(glm::length(glm::vec2(ctx.world[0])), glm::length(glm::vec2(ctx.world[1])));
    // Radius and outline use one factor, the smaller scale, so corners stay round if the axes
    // differ: with scale (2, 3) a radius of 8 becomes 16 pixels, while a 100 by 40 box gets half
    // extents of (100, 60).
    const float k = std::min(scale.x, scale.y);
    UiShape shape;
    shape.half = ctx.rect.size() * 0.5f * scale;
    shape.radius = cornerRadius_ * k;
    fill.shape = shape;
    out.push_back(std::move(fill));
    if (outlineWidth_ > 0) {
      // Built from the outline's own colour instead of col, so the context's alpha has to be
      // applied here: 0.8 under a context alpha of 0.5 becomes 0.4 when the tint is opaque.
      Color edge = outlineColor_ * tint();
      edge.a *= ctx.alpha;
      UiQuad ring = makeUiQuad(ctx.world, ctx.rect.min(), ctx.rect.max(), edge);
      // At least a quarter pixel, so a thin outline on a small canvas keeps some width. The fill
      // holds its own copy of shape, so this touches only the ring.
      shape.ring = std::max(outlineWidth_ * k, 0.25f);
      ring.shape = shape;
      out.push_back(std::move(ring));
    }
    return;
  }
  // With an all-zero border there is nothing to slice, and the image is drawn as one quad like
  // Simple, preserveAspect included.
  if (type_ == ImageType::Sliced && border_ != glm::vec4(0)) {
    buildSliced(ctx, *s, col, out);
    return;
  }
  glm::vec2 lo = ctx.rect.min(), hi = ctx.rect.max();
  const glm::vec2 native = s->nativeSize();
  if (preserveAspect_ && native.x > 0 && native.y > 0) {
    // The smaller ratio makes both sides fit. A 100 by 50 sprite in a 200 by 200 rectangle gets k
    // = 2 and becomes 200 by 100; the pivot shares out the spare 100 units of height, 50 below for
    // a pivot of 0.5.
    const float k = std::min(ctx.rect.width / native.x, ctx.rect.height / native.y);
    const glm::vec2 fitted = native * k;
    const glm::vec2 pivot = rectTransform() ? rectTransform()->pivot() : glm::vec2(0.5f);
    lo += (ctx.rect.size() - fitted) * pivot;
    hi = lo + fitted;
  }
  out.push_back(withGradient(makeUiQuad(ctx.world, lo, hi, col, s->texture(), s->uvRect())));
}

void Image::buildSliced(const GraphicDrawContext& ctx, const Sprite& s, Color col, std::vector<UiQuad>& out) {
  const UiRect& r = ctx.rect;
  // A negative border would put the inner grid lines outside the rectangle.
  glm::vec4 b = glm::max(border_, glm::vec4(0));
  // A rectangle smaller than its borders shrinks them in proportion instead of folding.
  const float kx = (b.x + b.z) > r.width ? r.width / (b.x + b.z) : 1.0f;
  // Each axis shrinks by itself. Borders of 10 and 30 in a length of 20 get a factor of 0.5 and
  // become 5 and 15, which leaves the middle empty. The division happens only when the sum exceeds
  // a positive length, so the divisor is not zero.
  const float ky = (b.y + b.w) > r.height ? r.height / (b.y + b.w) : 1.0f;
  const float xs[4] = {r.x, r.x + b.x * kx, r.xMax() - b.z * kx, r.xMax()};
  const float ys[4] = {r.y, r.y + b.y * ky, r.yMax() - b.w * ky, r.yMax()};
  const UvRect uv = s.uvRect();
  const float tw = s.texture() ? static_cast<float>(s.texture()->width()) : 1.0f;
  const float th = s.texture() ? static_cast<float>(s.texture()->height()) : 1.0f;
  // Texture coordinates use the unshrunk border, so a squeezed corner still shows its whole part
  // of the sprite. A 16 pixel border on a 64 pixel wide texture covers 0.25 in u.
  const float us[4] = {uv.u0, uv.u0 + b.x / tw, uv.u1 - b.z / tw, uv.u1};
  const float vs[4] = {uv.v0, uv.v0 + b.y / th, uv.v1 - b.w / th, uv.v1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      // Drops cells without area, such as the left column when the left border is 0 or the middle
      // when the borders fill the rectangle.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      out.push_back(makeUiQuad(ctx.world, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, col, s.texture(),
                               UvRect{us[i], vs[j], us[i + 1], vs[j + 1]}));
    }
}

// The fields are bound to the members themselves, not to the setters, so the setters' dirty
// marking is not part of a field's binding.
void Image::registerType() {
  auto b = registerComponent<Image>("Image");
  Graphic::addFields(b);
  b.field("sprite", &Image::sprite_)
      .field("type", &Image::type_)
      .field("border", &Image::border_)
      .field("fillCenter", &Image::fillCenter_)
      .field("preserveAspect", &Image::preserveAspect_)
      .field("cornerRadius", &Image::cornerRadius_)
      .field("outlineWidth", &Image::outlineWidth_)
      .field("outlineColor", &Image::outlineColor_)
      .field("gradientTop", &Image::gradientTop_);
}

FARSHOT_REGISTER(Image) {
  registerEnum<ImageType>({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
  Image::registerType();
}

}  // namespace eng
