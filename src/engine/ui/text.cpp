/*
 * Lays out a string with a font face and emits one textured quad for each glyph that has an atlas
 * page. Setters call changed(), which marks both geometry and layout dirty. The preferred sizes
 * are measured at the plain font size, while buildGeometry() lays the text out again in pixels and
 * scales the result back to local units. The translator and its generation counter are shared by
 * all texts; raising the counter makes their cached translations and geometry versions stale.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font_cache.h"
#include "engine/render/font_face.h"
#include "engine/render/font_locator.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_assets.h"

namespace eng {
namespace {
// Fonts are opened per pixel size; keep a silly size from scene data from opening a huge one.
constexpr int kMaxPixelSize = 512;

struct Translation {
  Text::Translator translate;
  std::uint64_t generation = 1;
};

// A function-local static, so it is built on first use, even when that comes from another file's
// static initialiser.
Translation& translation() {
  static Translation t;
  return t;
}
}  // namespace

// An empty translator makes texts show their source string again.
void Text::translator(Translator t) {
  translation().translate = std::move(t);
  retranslate();
}

void Text::retranslate() {
  ++translation().generation;
  LayoutRebuilder::markDirty();
}

const std::string& Text::shownText() const {
  const Translation& t = translation();
  if (!t.translate) return text_;
  // The source string is compared as well as the generation, so a changed text_ is translated
  // again without any setter having to clear the cache.
  if (shownGeneration_ != t.generation || shownFor_ != text_) {
    shown_ = t.translate(text_);
    shownFor_ = text_;
    shownGeneration_ = t.generation;
  }
  return shown_;
}

// Another language changes the glyphs without any setter of this text being called.
std::uint64_t Text::geometryVersion() const {
  // The generation sits in the upper 32 bits, clear of the base count: generation 2 with a base
  // version of 7 gives 8589934599.
  return Graphic::geometryVersion() + (translation().generation << 32);
}

Text::Text() { color_ = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }

// New glyphs can also change the preferred size, so the layout is marked along with the quads.
void Text::changed() {
  markGeometryDirty();
  LayoutRebuilder::markDirty(sceneObject());
}

void Text::text(std::string utf8) {
  if (text_ == utf8) return;
  text_ = std::move(utf8);
  changed();
}

void Text::fontSize(int size) {
  if (fontSize_ == size) return;
  fontSize_ = size;
  changed();
}

void Text::font(std::string family) {
  if (font_ == family) return;
  font_ = std::move(family);
  changed();
}

void Text::fontStyle(FontStyle st) {
  if (fontStyle_ == st) return;
  fontStyle_ = st;
  changed();
}

void Text::alignment(TextAnchor a) {
  if (alignment_ == a) return;
  alignment_ = a;
  changed();
}

void Text::horizontalOverflow(HorizontalOverflow o) {
  if (horizontalOverflow_ == o) return;
  horizontalOverflow_ = o;
  changed();
}

void Text::verticalOverflow(VerticalOverflow o) {
  if (verticalOverflow_ == o) return;
  verticalOverflow_ = o;
  changed();
}

void Text::lineSpacing(float s) {
  if (lineSpacing_ == s) return;
  lineSpacing_ = s;
  changed();
}

FontFace& Text::face(int pixelSize) const {
  const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
  // The style travels as a suffix on the family name. An empty family is replaced first, since the
  // suffix alone would name no family.
  if (fontStyle_ == FontStyle::Bold)
    return UiAssets::font((font_.empty() ? std::string(kLatinFontFamily) : font_) + ":bold", size);
  return UiAssets::font(font_, size);
}

TextSettings Text::settings(glm::vec2 size) const {
  TextSettings s;
  s.alignment = alignment_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  // A NaN or infinite spacing from scene data would spoil the line positions, so it falls back to
  // 1.
  s.lineSpacing = std::isfinite(lineSpacing_) ? lineSpacing_ : 1.0f;
  s.size = glm::max(size, glm::vec2(0));
  return s;
}

TextLayout Text::layoutAt(float width) const {
  if (text_.empty() || fontSize_ <= 0) return {};
  TextSettings s = settings({width, 0});
  // No width means measuring without wrapping; wrapping at zero would not give the natural width.
  if (width <= 0) s.horizontalOverflow = HorizontalOverflow::Overflow;
  return layoutText(shownText(), face(fontSize_), s);
}

float Text::preferredWidth() const { return layoutAt(0).extent.x; }

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  // Wrapped height depends on the rect's current width, so the width must be settled before this
  // is asked.
  const float width = rt && horizontalOverflow_ == HorizontalOverflow::Wrap ? rt->rect().width : 0.0f;
  return layoutAt(width).extent.y;
}

void Text::buildGeometry(const GraphicDrawContext& ctx, std::vector<UiQuad>& out) {
  if (text_.empty() || fontSize_ <= 0) return;
  // Pixels per local unit along each axis of the placement.
  const float sx = glm::length(glm::vec2(ctx.world[0]));
  const float sy = glm::length(glm::vec2(ctx.world[1]));
  // Both scales are divided by below, so zero, NaN and infinite ones draw nothing.
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return;
  // Only the vertical scale picks the pixel size: font size 20 at sy 2 gives 40.
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * sy));
  if (pixelSize < 1) return;
  // At its canvas's own scale a text is drawn at its exact pixel size. Scaled by an animation,
  // it is laid out and rasterised at a size class and shrunk as geometry, so the frames of a
  // scale tween do not each rasterise a size of their own.
  const Canvas* canvas = Canvas::rootCanvasOf(sceneObject());
  const float rest = canvas ? canvas->scaleFactor() : sy;
  // The tolerance is a thousandth of the rest scale, so float noise does not count as animation.
  // Without a canvas, rest equals sy and the text counts as still.
  const bool animated = std::abs(sy - rest) > 1e-3f * rest;
  const int classSize =
      animated ? textSizeClass(std::min(pixelSize, kMaxPixelSize)) : std::min(pixelSize, kMaxPixelSize);
  FontFace& f = face(classSize);
  if (f.empty()) return;
  // Makes up for the difference between wanted and rasterised size, also above the cap: 800 wanted
  // pixels drawn from a 512 face give 1.5625.
  const float shrink = static_cast<float>(pixelSize) / static_cast<float>(classSize);
  // Local units per layout pixel. At scale 2 with no shrink this is 0.5, so a rect 100 wide is
  // laid out as 200 pixels, and a glyph 30 pixels in lands 15 units from the rect's minimum.
  const glm::vec2 toLocal(shrink / sx, shrink / sy);
  const TextLayout layout =
      layoutText(shownText(), f, settings(glm::vec2(ctx.rect.width, ctx.rect.height) / toLocal));
  const Color col = drawColor(ctx);
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph& a = f.atlasGlyph(g.codepoint, g.info.face);
    // Skipping one leaves the rest in place, because the layout has already fixed each pen.
    if (a.page < 0) continue;
    // The atlas offsets count from the pen in pixels of the rasterised size, the same unit the
    // layout used, so they are added before toLocal is applied.
    const glm::vec2 lo = g.pen + glm::vec2(a.left, a.bottom);
    const glm::vec2 hi = lo + glm::vec2(a.width, a.height);
    out.push_back(makeUiQuad(ctx.world, ctx.rect.min() + lo * toLocal, ctx.rect.min() + hi * toLocal, col,
                             f.atlas().page(a.page), a.uv));
  }
}

void Text::registerType() {
  auto b = registerComponent<Text>("Text");
  Graphic::addFields(b);
  // The fields are bound to the members themselves, not to the setters that call changed().
  b.field("text", &Text::text_)
      .field("fontSize", &Text::fontSize_)
      .field("font", &Text::font_)
      .field("fontStyle", &Text::fontStyle_)
      .field("alignment", &Text::alignment_)
      .field("horizontalOverflow", &Text::horizontalOverflow_)
      .field("verticalOverflow", &Text::verticalOverflow_)
      .field("lineSpacing", &Text::lineSpacing_);
}

// Gives the enum values their names, then registers the component whose fields use them.
FARSHOT_REGISTER(Text) {
  registerEnum<FontStyle>({{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
  registerEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
  registerEnum<HorizontalOverflow>(
      {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
  registerEnum<VerticalOverflow>(
      {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
  Text::registerType();
}

}  // namespace eng
