/*
 * Renders text into coverage bitmaps cropped to their visible ink and stamps them onto a canvas.
 * openFont chooses a font file and leaves its path, face index and bold flag in the globals that
 * renderAt reads each time it opens the font. It must therefore succeed before any text is
 * rendered, and closeFont comes after the last. drawText goes through renderInk, which calls
 * renderAt twice to reach a requested ink height.
 */
#include "text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/render/font_locator.h"

namespace artgen {
namespace {

std::string g_fontPath;
int g_faceIndex = 0;
bool g_syntheticBold = false;

// A failure at any step returns the bitmap as constructed; callers detect that by its height.
InkBitmap renderAt(const std::string& text, int pointSize) {
  InkBitmap out;
  TTF_Font* font = TTF_OpenFontIndex(g_fontPath.c_str(), pointSize, g_faceIndex);
  if (!font) return out;
  if (g_syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!rendered) return out;
  // In RGBA32 the alpha is the fourth byte on either byte order, which the lambda below relies on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return out;
  SDL_LockSurface(surface);
  const auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
  };
  // The bounds start inverted, so text without ink, such as a space, leaves right < left and skips
  // the crop.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alpha(x, y) > 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right >= left) {
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.coverage[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
            static_cast<float>(alpha(left + x, top + y)) / 255.0f;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace

bool openFont() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "artgen: SDL_ttf does not start: %s\n", TTF_GetError());
    return false;
  }
  auto file = eng::findFontFile(eng::kLatinFontFamily);
  if (!file) file = eng::anyFontFile();
  if (!file) {
    std::fprintf(stderr, "artgen: no font found through fontconfig (install fonts-dejavu-core)\n");
    return false;
  }
  // The bold cut sits beside the regular one; without it SDL_ttf emboldens the regular face.
  namespace fs = std::filesystem;
  // For example, DejaVuSans.ttf leads to DejaVuSans-Bold.ttf in the same folder.
  const fs::path regular = file->path;
  const fs::path bold = regular.parent_path() / (regular.stem().string() + "-Bold" + regular.extension().string());
  std::error_code ec;
  if (fs::exists(bold, ec)) {
    g_fontPath = bold.string();
    g_faceIndex = 0;
  } else {
    g_fontPath = file->path;
    // The index matters for collection files that hold several faces.
    g_faceIndex = file->faceIndex;
    g_syntheticBold = true;
  }
  return true;
}

void closeFont() {
  if (TTF_WasInit()) TTF_Quit();
}

InkBitmap renderInk(const std::string& text, int inkHeight) {
  // First pass measures the ink at a known size; the second renders at the size that makes
  // the ink the height asked for (glyph outlines scale linearly).
  constexpr int kProbe = 100;
  const InkBitmap probe = renderAt(text, kProbe);
  if (probe.height <= 0) return probe;
  // If the probe's ink is 73 pixels high and 36 are wanted, the size is 100 * 36 / 73, rounded to
  // 49. Rounding can leave the ink slightly off the requested height.
  const int size = std::max(1, static_cast<int>(std::lround(kProbe * static_cast<double>(inkHeight) / probe.height)));
  return renderAt(text, size);
}

// `height` is the ink height in design units, and `centre` is the middle of the ink box, not a
// baseline, so descenders affect both size and position.
void drawText(Canvas& canvas, const std::string& text, Vec2 centre, float height, Color color) {
  const InkBitmap ink = renderInk(text, std::max(1, static_cast<int>(std::lround(height * canvas.scale()))));
  if (ink.height <= 0) return;
  const float cx = canvas.origin().x + centre.x * canvas.scale();
  const float cy = canvas.origin().y + centre.y * canvas.scale();
  canvas.stamp(ink.coverage, ink.width, ink.height, static_cast<int>(std::lround(cx - ink.width * 0.5f)),
               static_cast<int>(std::lround(cy - ink.height * 0.5f)), color);
}

}  // namespace artgen
