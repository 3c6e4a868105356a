#pragma once
// Every picture artgen writes: resource name, pixel size and the function that draws it. The
// build reads the names from this table (tools/artgen/CMakeLists.txt), so a picture is listed
// only here; content names it as {"sprite": "Textures/UI/Name"}.
#include <array>

#include "raster.h"

namespace artgen {

using DrawFn = void (*)(Canvas&);

struct Picture {
  const char* path;  // under content/resources, without ".png"
  int width, height;
  DrawFn draw;
};

void drawDigits(Canvas&);
void drawReticle(Canvas&);
void drawStar(Canvas&);
void drawStarEmpty(Canvas&);
void drawCoin(Canvas&);
void drawExp(Canvas&);

inline constexpr int kIcon = 128;

inline constexpr std::array kPictures{
    Picture{"Textures/UI/Digits", 640, 64, drawDigits},
    Picture{"Textures/UI/Reticle", 512, 512, drawReticle},
    Picture{"Textures/UI/Star", kIcon, kIcon, drawStar},
    Picture{"Textures/UI/StarEmpty", kIcon, kIcon, drawStarEmpty},
    Picture{"Textures/UI/Coin", kIcon, kIcon, drawCoin},
    Picture{"Textures/UI/Exp", kIcon, kIcon, drawExp},
};

}  // namespace artgen
