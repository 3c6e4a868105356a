#pragma once
// Fonts and faces by family and pixel size, found through fontconfig and opened once.
// Every face falls back per code point to the CJK family, so mixed Latin and Chinese text
// draws from one face. A family that cannot be found is replaced by the Latin default
// (one error line per family); with no font at all, faces are empty and draw nothing.
// Owned by the app (one per process is plenty); faces live as long as the cache. All faces
// draw their glyphs into one shared, bounded atlas.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/font_face.h"
#include "engine/render/font_locator.h"

namespace eng {

class Font;

// The pixel size text at `pixelSize` is rasterised at: sizes up to 20 as they are, larger
// ones rounded up to a ladder about 10 % apart, so text whose scale animates opens a few
// sizes once instead of one per frame. The caller scales the geometry by
// pixelSize / textSizeClass(pixelSize) (at most 1: glyphs are only ever shrunk).
int textSizeClass(int pixelSize);

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  FontFace& face(std::string_view family = kLatinFontFamily, int pixelSize = 16);

  GlyphAtlas& atlas() { return atlas_; }
  int faceCount() const { return static_cast<int>(faces_.size()); }
  int fontCount() const { return static_cast<int>(fonts_.size()); }

 private:
  const std::optional<FontFile>& resolve(std::string_view family);
  Font* font(const FontFile& file, int pixelSize);

  std::map<std::string, std::optional<FontFile>, std::less<>> families_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> fonts_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
  GlyphAtlas atlas_;
};

}  // namespace eng
