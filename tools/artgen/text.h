#pragma once
// Lettering for icons and the digit atlas, from the game's own UI font found through
// fontconfig and drawn with SDL2_ttf (the same family the game's text uses).
#include <string>
#include <vector>

#include "raster.h"

namespace artgen {

struct InkBitmap {
  int width = 0, height = 0;
  std::vector<float> coverage;  // row-major, top row first, 0..1
};

// Opens the bold UI font once; false with a line on stderr when no font can be found.
bool openFont();
void closeFont();
// The text cropped to its ink, scaled so the ink is `inkHeight` pixels tall.
InkBitmap renderInk(const std::string& text, int inkHeight);
// Draws the text centred (by its ink) on a design-space point, `height` design units tall.
void drawText(Canvas& canvas, const std::string& text, Vec2 centre, float height, Color color);

}  // namespace artgen
