// The web build's font lookup: a browser has no fontconfig, so the page's data carries the
// game's families at fixed places under /fonts (scripts/web packs them from Debian's font
// packages) and a family name picks its file here.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "engine/render/font_locator.h"

namespace eng {
namespace {

struct Packed {
  std::string_view family;
  std::string_view style;  // after the colon; empty = regular
  std::string_view file;
};

constexpr std::array kPacked = {
    Packed{kLatinFontFamily, "", "/fonts/Inter-Regular.otf"},
    Packed{kLatinFontFamily, "bold", "/fonts/Inter-Bold.otf"},
    Packed{kCjkFontFamily, "", "/fonts/wqy-microhei.ttc"},
};

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<FontFile> packed(std::string_view family, std::string_view style) {
  const Packed* regular = nullptr;
  for (const Packed& p : kPacked) {
    if (!sameName(p.family, family)) continue;
    if (sameName(p.style, style)) regular = &p;
    else if (p.style.empty() && !regular) regular = &p;  // a style we do not carry: the regular face
  }
  std::error_code ec;
  if (!regular || !std::filesystem::is_regular_file(regular->file, ec)) return std::nullopt;
  return FontFile{std::string(regular->file), 0, std::string(regular->family)};
}

}  // namespace

std::optional<FontFile> findFontFile(std::string_view family) {
  const auto colon = family.find(':');
  const std::string_view style = colon == std::string_view::npos ? std::string_view() : family.substr(colon + 1);
  return packed(family.substr(0, colon), style);
}

std::optional<FontFile> anyFontFile() { return packed(kLatinFontFamily, ""); }

}  // namespace eng
