// The pictures the HUD and the result screens read numbers and rewards by: the digit atlas,
// the scope reticle, the stars, the coin and the experience badge.
#include <string>

#include "icons.h"
#include "palette.h"
#include "text.h"

namespace artgen {

namespace p = palette;

// Ten equal cells, 0 to 9 left to right, white so the game tints them.
void drawDigits(Canvas& canvas) {
  const int cell = canvas.width() / 10;
  const int inkHeight = canvas.height() * 13 / 16;
  for (int d = 0; d < 10; ++d) {
    const InkBitmap ink = renderInk(std::to_string(d), inkHeight);
    if (ink.height <= 0) continue;
    canvas.stamp(ink.coverage, ink.width, ink.height, d * cell + (cell - ink.width) / 2,
                 (canvas.height() - ink.height) / 2, p::white);
  }
}

// A fine crosshair with heavy outer posts and mil dots; dark so it reads on sky and grass.
void drawReticle(Canvas& canvas) {
  const Color line = withAlpha(hex("#0c0f12"), 0.92f);
  const Vec2 c{50, 50};
  canvas.fill(segment({0, 50}, {100, 50}, 0.45f), line);
  canvas.fill(segment({50, 0}, {50, 100}, 0.45f), line);
  // Heavy posts stop short of the centre so the aim point stays clear.
  canvas.fill(rect(0, 49.0f, 20, 51.0f), line);
  canvas.fill(rect(80, 49.0f, 100, 51.0f), line);
  canvas.fill(rect(49.0f, 80, 51.0f, 100), line);
  canvas.fill(rect(49.0f, 0, 51.0f, 20), line);
  for (int i = 1; i <= 4; ++i) {
    const float d = 7.0f * static_cast<float>(i);
    for (Vec2 at : {Vec2{c.x + d, c.y}, Vec2{c.x - d, c.y}, Vec2{c.x, c.y + d}, Vec2{c.x, c.y - d}})
      canvas.fill(circle(at, 0.95f), line);
  }
  canvas.fill(circle(c, 0.7f), withAlpha(p::red, 0.95f));
}

void drawStar(Canvas& canvas) {
  const Shape s = star({50, 53}, 46, 20);
  canvas.fill(grow(s, 2), p::goldDark);
  canvas.fill(s, p::gold);
  // A lit left half gives the flat star a little volume.
  canvas.fill(intersect(s, rect(0, 0, 50, 100)), p::goldLight);
}

void drawStarEmpty(Canvas& canvas) {
  const Shape s = star({50, 53}, 46, 20);
  canvas.fill(grow(s, 2), p::mist);
  canvas.fill(grow(s, -2), withAlpha(p::slate, 0.9f));
}

void drawCoin(Canvas& canvas) {
  canvas.fill(circle({50, 50}, 46), p::goldDark);
  canvas.fill(circle({50, 47}, 43), p::gold);
  canvas.fill(ring({50, 47}, 33, 3), p::goldDark);
  canvas.fill(intersect(ring({50, 47}, 38, 3), polygon({{0, 0}, {100, 0}, {0, 60}})), p::goldLight);
  drawText(canvas, "$", {50, 47}, 44, p::goldDark);
}

void drawExp(Canvas& canvas) {
  const Shape badge = regular({50, 50}, 47, 6, 30);
  canvas.fill(badge, p::tealDark);
  canvas.fill(grow(badge, -5), p::teal);
  drawText(canvas, "XP", {50, 51}, 30, p::white);
}

}  // namespace artgen

namespace artgen {

// The top bar's gold button: a dark counter framed in amber, the coin at its left end and a
// "more" plus at the right; the white gold count drawn over the middle reads on the dark
// (3.2:1, the design square is the middle of the canvas).
void drawCoinBar(Canvas& canvas) {
  canvas.fill(roundRect({50, 50}, {158, 46}, 46), p::accentDark);
  canvas.fill(roundRect({50, 48}, {155, 43}, 43), p::accent);
  canvas.fill(roundRect({52, 50}, {130, 32}, 32), p::ink);
  const Vec2 coin{-62, 48};
  canvas.fill(circle(coin, 38), p::goldDark);
  canvas.fill(circle({coin.x, coin.y - 2}, 35), p::gold);
  canvas.fill(ring({coin.x, coin.y - 2}, 26, 3), p::goldDark);
  drawText(canvas, "$", {coin.x, coin.y - 2}, 36, p::goldDark);
  const Vec2 more{168, 48};
  canvas.fill(circle(more, 30), p::accentDark);
  canvas.fill(circle({more.x, more.y - 1.5f}, 27), p::white);
  canvas.fill(unite(rect(more.x - 4.5f, more.y - 17, more.x + 4.5f, more.y + 15),
                    rect(more.x - 17.5f, more.y - 5.5f, more.x + 15.5f, more.y + 3.5f)),
              p::accentDark);
}

}  // namespace artgen
