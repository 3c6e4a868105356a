#pragma once
// Fonts and faces by family and pixel size, found through fontconfig and opened once.
// Every face falls back per code point to the CJK family, so mixed Latin and Chinese text
// draws from one face. A family that cannot be found is replaced by the Latin default
// (one error line per family); with no font at all, faces are empty and draw nothing.
// Owned by the app (one per process is plenty); faces live as long as the cache.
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

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  FontFace& face(std::string_view family = kLatinFontFamily, int pixelSize = 16);

 private:
  const std::optional<FontFile>& resolve(std::string_view family);
  Font* font(const FontFile& file, int pixelSize);

  std::map<std::string, std::optional<FontFile>, std::less<>> families_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> fonts_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
};

}  // namespace eng
