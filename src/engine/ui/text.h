#pragma once
// Text: a UTF-8 string laid out in its rectangle by the renderer's text layout (wrapping,
// alignment, overflow) and drawn from the font's glyph atlas. Glyphs are laid out at the
// screen's pixel size (font size x canvas scale), so text stays sharp on any screen; text
// scaled below its canvas (a tween) is drawn from a size class and shrunk as geometry.
// Owned by its object. A missing font family falls back to the default one; with no font
// on the machine nothing is drawn, and nothing else changes.
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace eng {

class FontFace;

// Bold is the UI family's bold weight, for titles and numbers.
enum class FontStyle { Normal, Bold };

class Text : public Graphic, public LayoutElement {
 public:
  Text();

  // As written by data or code; scripts and state reports read this.
  const std::string& text() const { return text_; }
  void text(std::string utf8);
  // What is drawn and measured: text() through the installed translator.
  const std::string& shownText() const;

  // Maps a text as written to the text shown (the game's languages). Null shows texts as
  // written. Installing one, or retranslate(), redraws and re-lays out every text.
  using Translator = std::function<std::string(std::string_view)>;
  static void translator(Translator t);
  // The translator's answers changed (the player picked another language).
  static void retranslate();

  std::uint64_t geometryVersion() const override;
  int fontSize() const { return fontSize_; }
  void fontSize(int size);
  // Font family; empty is the default Latin family (with the CJK fallback).
  const std::string& font() const { return font_; }
  void font(std::string family);
  FontStyle fontStyle() const { return fontStyle_; }
  void fontStyle(FontStyle s);
  TextAnchor alignment() const { return alignment_; }
  void alignment(TextAnchor a);
  HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
  void horizontalOverflow(HorizontalOverflow o);
  VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
  void verticalOverflow(VerticalOverflow o);
  float lineSpacing() const { return lineSpacing_; }
  void lineSpacing(float s);

  // The layout at the font size in local units, wrapped to `width` (0: no wrapping).
  TextLayout layoutAt(float width) const;

  // Preferred width: the unwrapped text; preferred height: wrapped to the current width.
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float minHeight() const override { return 0; }
  float preferredHeight() const override;

  static void registerType();

 protected:
  void buildGeometry(const GraphicDrawContext& context, std::vector<UiQuad>& out) override;

 private:
  void changed();
  FontFace& face(int pixelSize) const;
  TextSettings settings(glm::vec2 size) const;

  std::string text_;
  mutable std::string shown_;
  mutable std::string shownFor_;
  mutable std::uint64_t shownGeneration_ = 0;
  int fontSize_ = 14;
  std::string font_;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
  float lineSpacing_ = 1;
};

}  // namespace eng
