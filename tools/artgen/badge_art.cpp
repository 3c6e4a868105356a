// Ranks and results: the battle ladder's stage badges, the star rows of level buttons and
// result screens, the round trophy and the two battle portraits.
#include "icons.h"
#include "palette.h"
#include "text.h"

namespace artgen {

namespace p = palette;

namespace {

Shape shieldShape(float inset) {
  return polygon({{14 + inset, 10 + inset},
                  {86 - inset, 10 + inset},
                  {86 - inset, 46},
                  {80 - inset * 0.8f, 66},
                  {50, 92 - inset * 1.2f},
                  {20 + inset * 0.8f, 66},
                  {14 + inset, 46}});
}

void stage(Canvas& canvas, Color light, Color dark, const char* numeral, bool crowned) {
  canvas.fill(grow(shieldShape(0), 3), dark);
  canvas.fill(shieldShape(2), light);
  canvas.fill(intersect(shieldShape(2), rect(50, 0, 100, 100)), withAlpha(dark, 0.25f));
  canvas.fill(outline(shieldShape(9), 2.5f), withAlpha(dark, 0.8f));
  if (crowned) {
    canvas.fill(star({50, 46}, 26, 11), p::white);
    canvas.fill(star({50, 46}, 20, 8.5f), dark);
  } else {
    drawText(canvas, numeral, {50, 47}, 34, dark);
  }
}

// Three star places on a 3:1 canvas (the design square is the middle one).
void starRow(Canvas& canvas, int lit) {
  for (int i = 0; i < 3; ++i) {
    const Vec2 c{-50.0f + 100.0f * static_cast<float>(i), 53};
    const Shape s = star(c, 44, 19);
    if (i < lit) {
      canvas.fill(grow(s, 2), p::goldDark);
      canvas.fill(s, p::gold);
      canvas.fill(intersect(s, rect(c.x - 50, 0, c.x, 100)), p::goldLight);
    } else {
      canvas.fill(grow(s, 2), p::mist);
      canvas.fill(grow(s, -2), withAlpha(p::slate, 0.9f));
    }
  }
}

void portrait(Canvas& canvas, Color back, Color backDark) {
  canvas.fill(circle({50, 50}, 47), backDark);
  canvas.fill(circle({50, 50}, 43), back);
  const Shape inside = circle({50, 50}, 43);
  canvas.fill(intersect(inside, roundRect({50, 92}, {30, 26}, 22)), p::white);
  canvas.fill(circle({50, 40}, 16), p::white);
  // A cap with its peak: a shooter, not just a head.
  canvas.fill(intersect(circle({50, 36}, 17), rect(0, 0, 100, 34)), p::ink);
  canvas.fill(roundRect({56, 33}, {18, 2.5f}, 2.5f), p::ink);
}

}  // namespace

void drawStageBronze1(Canvas& canvas) { stage(canvas, p::bronze, p::bronzeDark, "I", false); }
void drawStageBronze2(Canvas& canvas) { stage(canvas, p::bronze, p::bronzeDark, "II", false); }
void drawStageSilver1(Canvas& canvas) { stage(canvas, p::silver, p::silverDark, "I", false); }
void drawStageSilver2(Canvas& canvas) { stage(canvas, p::silver, p::silverDark, "II", false); }
void drawStageGold(Canvas& canvas) { stage(canvas, p::gold, p::goldDark, "", true); }
void drawStageBronze3(Canvas& canvas) { stage(canvas, p::bronze, p::bronzeDark, "III", false); }
void drawStageSilver3(Canvas& canvas) { stage(canvas, p::silver, p::silverDark, "III", false); }
void drawStageGold1(Canvas& canvas) { stage(canvas, p::gold, p::goldDark, "I", false); }
void drawStageGold2(Canvas& canvas) { stage(canvas, p::gold, p::goldDark, "II", false); }
void drawStageGold3(Canvas& canvas) { stage(canvas, p::gold, p::goldDark, "III", false); }
// The top tier is teal so it never reads as one more gold.
void drawStageMaster1(Canvas& canvas) { stage(canvas, p::teal, p::tealDark, "I", false); }
void drawStageMaster2(Canvas& canvas) { stage(canvas, p::teal, p::tealDark, "II", false); }
void drawStageMaster3(Canvas& canvas) { stage(canvas, p::teal, p::tealDark, "", true); }

void drawStars1(Canvas& canvas) { starRow(canvas, 1); }
void drawStars2(Canvas& canvas) { starRow(canvas, 2); }
void drawStars3(Canvas& canvas) { starRow(canvas, 3); }

// White, so the round's image colour says won or not.
void drawTrophy(Canvas& canvas) {
  Shape cup = intersect(circle({50, 22}, 32), rect(18, 12, 82, 100));
  cup = unite(cup, subtract(ring({22, 32}, 11, 6), rect(22, 0, 100, 100)));
  cup = unite(cup, subtract(ring({78, 32}, 11, 6), rect(0, 0, 78, 100)));
  cup = unite(cup, rect(44, 50, 56, 74));
  cup = unite(cup, roundRect({50, 84}, {22, 8}, 3));
  canvas.fill(cup, p::white);
}

void drawPlayerMe(Canvas& canvas) { portrait(canvas, p::teal, p::tealDark); }
void drawPlayerOpponent(Canvas& canvas) { portrait(canvas, p::red, hex("#9c2a22")); }

}  // namespace artgen
