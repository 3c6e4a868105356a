#pragma once
// Finds font files by family name through fontconfig. fontconfig always answers with its
// closest match; a match whose family differs from the one asked for counts as not found,
// so the caller can fall back knowingly and say so.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct FontFile {
  std::string path;
  int faceIndex = 0;  // inside a .ttc collection
  std::string family;
};

// The UI's family (regular and bold); without it fontconfig's sans-serif stands in.
inline constexpr std::string_view kLatinFontFamily = "Inter";
inline constexpr std::string_view kCjkFontFamily = "WenQuanYi Micro Hei";

// `family` may carry a style after a colon, as fontconfig writes it ("Inter:bold").
std::optional<FontFile> findFontFile(std::string_view family);
// Whatever fontconfig offers for "sans-serif": the last resort.
std::optional<FontFile> anyFontFile();

}  // namespace eng
