/*
 * Asks fontconfig for the font that best fits a family name and turns its answer into a FontFile.
 * Both public functions go through match(): findFontFile insists that the answer bears the
 * requested family, while anyFontFile takes whatever comes back.
 */
#include "engine/render/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<FontFile> match(std::string_view family, bool exact) {
  if (!FcInit()) return std::nullopt;
  const std::string request(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request.c_str()));
  if (!pattern) return std::nullopt;
  // The request copied above keeps the style, but the comparison below needs the bare family:
  // "Inter:bold" becomes "Inter". Without a colon the whole name stays.
  family = family.substr(0, family.find(':'));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return std::nullopt;
  std::optional<FontFile> out;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
    bool familyMatches = !exact;
    FcChar8* name = nullptr;
    std::string firstFamily;
    // A font can list several family names. A match on one of them is enough, but the first is the
    // one reported.
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      std::string_view n(reinterpret_cast<const char*>(name));
      if (i == 0) firstFamily = n;
      if (sameName(n, family)) familyMatches = true;
    }
    if (familyMatches) {
      int index = 0;
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      // Copied into strings now, because file points into found, which is destroyed below.
      out = FontFile{reinterpret_cast<const char*>(file), index, firstFamily};
    }
  }
  FcPatternDestroy(found);
  return out;
}

}  // namespace

std::optional<FontFile> findFontFile(std::string_view family) { return match(family, true); }

std::optional<FontFile> anyFontFile() { return match("sans-serif", false); }

}  // namespace eng
