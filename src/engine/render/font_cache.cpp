/*
 * Finds font files by family, opens them per pixel size and assembles them into faces. A face
 * request resolves the family and the CJK family, opens both through the font table and hands the
 * chain to a new face; each stage remembers its result.
 */
#include "engine/render/font_cache.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace eng {

int textSizeClass(int pixelSize) {
  constexpr int kExactUpTo = 20;
  constexpr int kMax = 512;
  if (pixelSize <= kExactUpTo) return std::max(pixelSize, 1);
  // Climbs from 20 in steps of a tenth, at least 2: a request for 23 goes 20, 22, 24 and returns
  // 24. Requests above 512 return 512.
  int size = kExactUpTo;
  while (size < pixelSize && size < kMax) size = std::min(kMax, size + std::max(2, size / 10));
  return std::max(size, std::min(pixelSize, kMax));
}

FontCache::FontCache() = default;
FontCache::~FontCache() {
  faces_.clear();  // faces borrow fonts
  fonts_.clear();
}

// Stores the outcome under the requested name, even an empty one, so neither search nor error
// repeats. Map nodes do not move, so the returned reference survives later inserts.
const std::optional<FontFile>& FontCache::resolve(std::string_view family) {
  if (auto it = families_.find(family); it != families_.end()) return it->second;
  std::optional<FontFile> file = findFontFile(family);
  if (!file) {
    const bool isDefault = family == kLatinFontFamily;
    if (!isDefault) file = findFontFile(kLatinFontFamily);
    if (!file) file = anyFontFile();
    if (file)
      log::error("font '", family, "' not found; using ", file->family);
    else
      log::error("font '", family, "' not found and no fallback font is installed; text will not show");
  }
  return families_.emplace(std::string(family), std::move(file)).first->second;
}

Font* FontCache::font(const FontFile& file, int pixelSize) {
  auto key = std::make_tuple(file.path, file.faceIndex, pixelSize);
  auto it = fonts_.find(key);
  // A failed open is stored as null and not retried.
  if (it == fonts_.end()) it = fonts_.emplace(key, Font::open(file.path, file.faceIndex, pixelSize)).first;
  return it->second.get();
}

FontFace& FontCache::face(std::string_view family, int pixelSize) {
  // Clamped before the key is built, so sizes 600 and 512 share a face.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(std::string(family), pixelSize);
  if (auto it = faces_.find(key); it != faces_.end()) return *it->second;
  std::vector<Font*> chain;
  auto addFont = [&](const std::optional<FontFile>& file) {
    if (!file) return;
    Font* f = font(*file, pixelSize);
    // Both families may resolve to the same file, which would otherwise be searched twice per
    // missing glyph.
    if (f && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
  };
  addFont(resolve(family));
  addFont(resolve(kCjkFontFamily));
  // Faces are dropped only in the destructor, so the count is an unused id.
  const auto id = static_cast<uint32_t>(faces_.size());
  return *faces_.emplace(key, std::make_unique<FontFace>(std::move(chain), pixelSize, atlas_, id))
              .first->second;
}

}  // namespace eng
