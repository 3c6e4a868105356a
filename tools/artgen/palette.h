#pragma once
// The icon palette: one amber accent family on a dark slate ink, white for glyphs on dark
// buttons. Medals, coin and experience keep the colours a player reads them by.
#include "raster.h"

namespace artgen::palette {

inline const Color ink = hex("#1d2430");
inline const Color slate = hex("#3a4452");
inline const Color mist = hex("#8d99a6");
inline const Color white = hex("#ffffff");
inline const Color accent = hex("#f5a623");
inline const Color accentDark = hex("#b8730a");
inline const Color accentLight = hex("#ffd47e");
inline const Color gold = hex("#f7b924");
inline const Color goldDark = hex("#c7800b");
inline const Color goldLight = hex("#ffe08a");
inline const Color silver = hex("#c9d1d9");
inline const Color silverDark = hex("#8792a0");
inline const Color bronze = hex("#d08a4e");
inline const Color bronzeDark = hex("#925526");
inline const Color teal = hex("#2bb3c0");
inline const Color tealDark = hex("#17727c");
inline const Color red = hex("#e5483b");
inline const Color green = hex("#5bbf5a");
inline const Color sky = hex("#7cc4ec");

}  // namespace artgen::palette
