/*
 * Holds a graphic's colour and material and caches the quads it draws. The colour, tint and
 * material setters return early when nothing changes and otherwise move the version through
 * markGeometryDirty(). quads() compares only the context it is given, so a new version takes
 * effect through the context's version field. A rebuild runs buildGeometry(), then adds shadows
 * made from those quads, then puts the material on them all.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_stats.h"

namespace eng {

void Graphic::color(Color c) {
  if (color_ == c) return;
  color_ = c;
  markGeometryDirty();
}

void Graphic::tint(Color c) {
  if (tint_ == c) return;
  tint_ = c;
  markGeometryDirty();
}

void Graphic::materialName(std::string name) {
  // The same name still has work to do while an override is set, because material() prefers the
  // override.
  if (materialName_ == name && !materialOverride_) return;
  materialName_ = std::move(name);
  materialOverride_.reset();
  markGeometryDirty();
}

std::shared_ptr<const Material> Graphic::material() const {
  if (materialOverride_) return materialOverride_;
  if (materialName_.empty()) return nullptr;
  // Looks the name up again when it differs or when UiAssets has moved to another generation. A
  // null result is not kept, so it is asked for again on the next call.
  if (!resolved_ || resolvedName_ != materialName_ || resolvedGeneration_ != UiAssets::generation()) {
    resolved_ = UiAssets::material(materialName_);
    resolvedName_ = materialName_;
    resolvedGeneration_ = UiAssets::generation();
  }
  return resolved_;
}

void Graphic::material(std::shared_ptr<const Material> m) {
  if (materialOverride_ == m) return;
  materialOverride_ = std::move(m);
  // The name follows, so scene output and copies say what is shown; null means the default.
  materialName_ = materialOverride_ ? materialOverride_->name() : std::string();
  markGeometryDirty();
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

bool Graphic::hitTest(glm::vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->containsScreenPoint(screenPoint);
}

Color Graphic::drawColor(const GraphicDrawContext& context) const {
  Color c = color_ * tint_;
  // Group alpha scales only the alpha channel: 0.8 in a half-faded group draws at 0.4.
  c.a *= context.alpha;
  return c;
}

const std::vector<UiQuad>& Graphic::quads(const GraphicDrawContext& context) {
  // hasCache_ is needed because the first context could equal the default-built cachedFor_. The
  // returned reference shows new contents after the next rebuild.
  if (hasCache_ && cachedFor_ == context) return cache_;
  cache_.clear();
  buildGeometry(context, cache_);
  applyShadows(context, cache_);
  if (auto m = material())
    for (UiQuad& q : cache_) q.material = m;
  cachedFor_ = context;
  hasCache_ = true;
  ++UiStats::get().graphicRebuilds;
  return cache_;
}

namespace {

// The quad grown by `by` pixels along its own edges, so a rotated box keeps its shape.
void grow(UiQuad& q, float by) {
  // Corners 1 and 3 are the neighbours of corner 0, which gives the two edge directions; an edge
  // of zero length falls back to a fixed axis to avoid dividing by zero. Each side moves out by
  // `by`, so a width of 10 grown by 2 becomes 14.
  const glm::vec2 ex = q.corners[1] - q.corners[0], ey = q.corners[3] - q.corners[0];
  const glm::vec2 ux = glm::length(ex) > 0 ? ex / glm::length(ex) : glm::vec2(1, 0);
  const glm::vec2 uy = glm::length(ey) > 0 ? ey / glm::length(ey) : glm::vec2(0, 1);
  q.corners[0] += (-ux - uy) * by;
  q.corners[1] += (ux - uy) * by;
  q.corners[2] += (ux + uy) * by;
  q.corners[3] += (-ux + uy) * by;
}

}  // namespace

void Graphic::applyShadows(const GraphicDrawContext& context, std::vector<UiQuad>& quads) const {
  std::vector<UiQuad> shadows;
  // Pixels per local unit, taken from the x axis: at double scale a blur of 3 becomes 6 pixels.
  const float pixels = glm::length(glm::vec2(context.world[0]));
  for (const Shadow* s : sceneObject().getComponents<Shadow>()) {
    if (!s->isActiveAndEnabled()) continue;
    const glm::vec2 d = s->effectDistance();
    std::vector<glm::vec2> offsets{d};
    // An outline is four diagonal copies: (1, -1) also gives (-1, -1), (1, 1) and (-1, 1).
    if (s->outline()) offsets = {d, {-d.x, d.y}, {d.x, -d.y}, -d};
    for (glm::vec2 local : offsets) {
      // With w at 0 the offset is turned and scaled by `world` but not translated.
      const glm::vec4 d4 = context.world * glm::vec4(local, 0, 0);
      const glm::vec2 offset(d4.x, d4.y);
      for (const UiQuad& q : quads) {
        if (q.decoration()) continue;  // an outline casts no shadow of its own
        UiQuad copy = q;
        for (glm::vec2& c : copy.corners) c += offset;
        if (s->blur() > 0 && copy.shape.on()) {
          copy.shape.blur = s->blur() * pixels;
          grow(copy, copy.shape.blur);
        }
        Color col = s->effectColor();
        // Without the graphic's alpha, the group alpha is applied here so the shadow still fades
        // with its group.
        col.a *= s->useGraphicAlpha() ? q.color.a : context.alpha;
        copy.color = col;
        copy.gradient = false;
        shadows.push_back(std::move(copy));
      }
    }
  }
  // Shadows were gathered apart, so one never casts another; placed at the front, they come before
  // the quads they belong to.
  if (!shadows.empty()) quads.insert(quads.begin(), shadows.begin(), shadows.end());
}

UiQuad makeUiQuad(const glm::mat4& world, glm::vec2 lo, glm::vec2 hi, Color color,
                  std::shared_ptr<const Texture> texture, UvRect uv) {
  auto at = [&](float x, float y) {
    const glm::vec4 p = world * glm::vec4(x, y, 0, 1);
    return glm::vec2(p.x, p.y);
  };
  UiQuad q;
  // The corners go round the rectangle, with uvs in the same order; grow() relies on it.
  q.corners = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
  q.uvs = {glm::vec2(uv.u0, uv.v0), glm::vec2(uv.u1, uv.v0), glm::vec2(uv.u1, uv.v1),
           glm::vec2(uv.u0, uv.v1)};
  q.color = color;
  q.texture = std::move(texture);
  return q;
}

}  // namespace eng
