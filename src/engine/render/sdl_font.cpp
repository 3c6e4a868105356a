/*
 * Opens a font face through SDL_ttf and turns single code points into metrics and tightly cropped
 * alpha bitmaps. Font::open starts the library and returns a Font whose Impl closes the face and
 * then gives back its share of the library. metrics reports distances from the pen, and render
 * uses them to place the bitmap it crops. SDL surfaces run top-down, while the bitmaps leave here
 * bottom-up.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace eng {

struct Font::Impl {
  TTF_Font* font = nullptr;
  ~Impl() {
    if (font) TTF_CloseFont(font);
    TTF_Quit();  // SDL_ttf counts its users; the library closes with the last font
  }
};

Font::Font(std::unique_ptr<Impl> impl, std::string path, int pixelSize)
    : impl_(std::move(impl)), path_(std::move(path)), pixelSize_(pixelSize) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::open(const std::string& path, int faceIndex, int pixelSize) {
  if (TTF_Init() != 0) {
    log::error("font library failed to start: ", TTF_GetError());
    return nullptr;
  }
  // From here on the destructor of Impl balances TTF_Init, so the failed open below needs no
  // TTF_Quit of its own.
  auto impl = std::make_unique<Impl>();
  pixelSize = std::clamp(pixelSize, 1, 512);
  // At SDL_ttf's default 72 dpi a point is a pixel.
  impl->font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
  if (!impl->font) {
    log::error("cannot open font '", path, "': ", TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(impl->font, TTF_HINTING_LIGHT);
  return std::unique_ptr<Font>(new Font(std::move(impl), path, pixelSize));
}

float Font::ascent() const { return static_cast<float>(TTF_FontAscent(impl_->font)); }
// SDL_ttf counts descent as negative below the baseline; the sign is turned so that this is a
// distance downwards.
float Font::descent() const { return static_cast<float>(-TTF_FontDescent(impl_->font)); }
float Font::lineHeight() const { return static_cast<float>(TTF_FontLineSkip(impl_->font)); }

bool Font::hasGlyph(char32_t cp) const { return TTF_GlyphIsProvided32(impl_->font, cp) != 0; }

std::optional<GlyphInfo> Font::metrics(char32_t cp) const {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!hasGlyph(cp) || TTF_GlyphMetrics32(impl_->font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
    return std::nullopt;
  GlyphInfo g;
  g.advance = static_cast<float>(advance);
  g.minX = static_cast<float>(minx);
  g.maxX = static_cast<float>(maxx);
  g.minY = static_cast<float>(miny);
  g.maxY = static_cast<float>(maxy);
  return g;
}

float Font::kerning(char32_t a, char32_t b) const {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(impl_->font, a, b));
}

// A glyph without ink, such as a space, takes the same way out as a missing one: x1 stays -1 and
// the bitmap is returned unfilled.
GlyphBitmap Font::render(char32_t cp) const {
  GlyphBitmap out;
  auto m = metrics(cp);
  if (!m) return out;
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(impl_->font, cp, SDL_Color{255, 255, 255, 255});
  if (!raw) return out;
  // In this format alpha is the top byte of each 32-bit pixel on any byte order, which the shift
  // in alphaAt relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return out;
  SDL_LockSurface(s);
  auto alphaAt = [s](int x, int y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  // The box starts inside out, so the first inked pixel sets all four sides.
  int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= 0) {
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    // The surface starts at the pen unless the glyph reaches left of it; its top row is the ascent line.
    int penInSurface = std::max(0, -static_cast<int>(m->minX));
    // With minX = -2 the pen is at column 2, so ink from column 0 gives left = -2. With minX = 1
    // the pen is at column 0 and ink from column 1 gives left = 1.
    out.left = x0 - penInSurface;
    // With an ascent of 20, ink ending in row 19 gives 0 and rests on the baseline; ink ending in
    // row 22 gives -3.
    out.bottom = TTF_FontAscent(impl_->font) - (y1 + 1);
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.alpha[static_cast<size_t>(out.height - 1 - y) * static_cast<size_t>(out.width) +
                  static_cast<size_t>(x)] = alphaAt(x0 + x, y0 + y);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace eng
