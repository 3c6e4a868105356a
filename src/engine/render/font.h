#pragma once
// One font file opened at one pixel size (SDL2_ttf underneath, hidden here). Owned by the
// font cache; faces and atlases borrow it for the cache's lifetime.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/text_layout.h"

namespace eng {

// A glyph's coverage, rows bottom-up, placed relative to the pen on the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;    // pixels right of the pen
  int bottom = 0;  // pixels above the baseline (negative for descenders)
  std::vector<uint8_t> alpha;
};

class Font {
 public:
  // Null with one error line when the file cannot be opened.
  static std::unique_ptr<Font> open(const std::string& path, int faceIndex, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  int pixelSize() const { return pixelSize_; }
  float ascent() const;
  float descent() const;  // positive
  float lineHeight() const;

  bool hasGlyph(char32_t cp) const;
  std::optional<GlyphInfo> metrics(char32_t cp) const;
  float kerning(char32_t a, char32_t b) const;
  // Empty bitmap (width 0) for blank glyphs such as spaces.
  GlyphBitmap render(char32_t cp) const;

 private:
  struct Impl;
  Font(std::unique_ptr<Impl> impl, std::string path, int pixelSize);
  std::unique_ptr<Impl> impl_;
  std::string path_;
  int pixelSize_;
};

}  // namespace eng
