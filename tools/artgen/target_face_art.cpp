// The ring target's face atlas (read by the face renderer of the ring targets): a white band
// strip on the left, the ring numbers 1 to 32 in a 4 x 8 grid on the right half. Everything is
// white so the face's vertex colours give each band and each number its colour.
#include <string>

#include "icons.h"
#include "palette.h"
#include "text.h"

namespace artgen {

void drawTargetFace(Canvas& canvas) {
  const int size = canvas.width();
  // Bands sample u 0..0.3; the strip runs a little wider so filtering at its edge stays white.
  canvas.fill(rect(0, 0, 40, 100), palette::white);
  // Number n sits in column (n - 1) % 4 and row (n - 1) / 4 of the right half; rows count
  // from v = 0, the bottom of the picture, and the canvas counts pixels from the top.
  const int cell = size / 8;
  const int inkHeight = cell * 3 / 4;
  for (int n = 1; n <= 32; ++n) {
    const InkBitmap ink = renderInk(std::to_string(n), inkHeight);
    if (ink.height <= 0) continue;
    const int col = (n - 1) % 4;
    const int row = (n - 1) / 4;
    const int left = size / 2 + col * cell + (cell - ink.width) / 2;
    const int top = size - (row + 1) * cell + (cell - ink.height) / 2;
    canvas.stamp(ink.coverage, ink.width, ink.height, left, top, palette::white);
  }
}

}  // namespace artgen
