// Glyphs of the menu and the HUD: white on transparent, so the image colour of the scene
// tints them (the tab bar greys the unselected ones). Round buttons are white discs with the
// glyph cut out, so the tint colours the button and the glyph shows what is behind.
#include <cmath>

#include "icons.h"
#include "palette.h"

namespace artgen {

namespace p = palette;

namespace {

Shape gear(Vec2 c, float outer, float inner, float hole) {
  Shape s = circle(c, inner);
  for (int i = 0; i < 8; ++i)
    s = unite(s, rotated(roundRect({c.x, c.y - (outer + inner) * 0.5f}, {7, (outer - inner) * 0.5f + 3}, 2), c,
                         45.0f * static_cast<float>(i)));
  return subtract(s, circle(c, hole));
}

// A side view of a rifle, muzzle to the right, fitted in the box x 6..94.
Shape rifleGlyph() {
  Shape s = rect(40, 42, 92, 47);                                           // barrel
  s = unite(s, roundRect({44, 50}, {16, 6}, 2));                            // receiver
  s = unite(s, polygon({{6, 46}, {30, 46}, {30, 56}, {20, 64}, {6, 66}}));  // stock
  s = unite(s, polygon({{26, 52}, {40, 52}, {36, 70}, {30, 70}}));          // grip
  s = unite(s, roundRect({48, 36}, {14, 4.5f}, 4.5f));                      // scope
  s = unite(s, rect(44, 38, 52, 46));
  return s;
}

Shape bulletGlyph(Vec2 c, float height) {
  const float w = height * 0.3f, top = c.y - height * 0.5f;
  Shape tip = intersect(circle({c.x, top + w * 1.1f}, w * 1.1f), rect(c.x - w * 0.5f, top, c.x + w * 0.5f, top + w * 1.2f));
  tip = unite(tip, polygon({{c.x - w * 0.5f, top + w * 1.1f}, {c.x + w * 0.5f, top + w * 1.1f},
                            {c.x + w * 0.5f, top + height * 0.42f}, {c.x - w * 0.5f, top + height * 0.42f}}));
  Shape casing = rect(c.x - w * 0.5f, top + height * 0.45f, c.x + w * 0.5f, top + height * 0.9f);
  casing = unite(casing, rect(c.x - w * 0.6f, top + height * 0.92f, c.x + w * 0.6f, top + height));
  return unite(tip, casing);
}

// Tab glyphs carry a dark rim: the bar tints an unselected tab's glyph light grey on a light
// tab, and the rim keeps it readable there.
void tabGlyph(Canvas& canvas, const Shape& glyph) {
  canvas.fill(grow(glyph, 3.5f), hex("#2a3240"));
  canvas.fill(glyph, p::white);
}

}  // namespace

void drawTabLevels(Canvas& canvas) {
  const Vec2 c{50, 50};
  tabGlyph(canvas, unite(unite(ring(c, 38, 8), ring(c, 22, 8)), circle(c, 8)));
}

void drawTabHunt(Canvas& canvas) {
  // A paw track reads at any size: the pad and four toes.
  Shape s = unite(roundRect({50, 66}, {20, 16}, 14), polygon({{30, 66}, {50, 48}, {70, 66}}));
  s = unite(s, circle({22, 44}, 9));
  s = unite(s, circle({38, 26}, 9.5f));
  s = unite(s, circle({62, 26}, 9.5f));
  s = unite(s, circle({78, 44}, 9));
  tabGlyph(canvas, s);
}

void drawTabBattle(Canvas& canvas) {
  // Two rifles crossed, one mirrored: a pair facing off.
  const Shape rifle = grow(rifleGlyph(), 1.5f);
  const Shape mirrored = [rifle](Vec2 q) { return rifle({100 - q.x, q.y}); };
  tabGlyph(canvas, unite(rotated(rifle, {50, 50}, -40), rotated(mirrored, {50, 50}, 40)));
}

// Grown a little: the tab shows its glyph small, and a true-to-scale barrel would be a hairline.
void drawTabArsenal(Canvas& canvas) { tabGlyph(canvas, grow(moved(rotated(rifleGlyph(), {50, 50}, -12), {0, 2}), 2.5f)); }

void drawTabStore(Canvas& canvas) {
  tabGlyph(canvas, unite(polygon({{20, 38}, {80, 38}, {86, 90}, {14, 90}}),
                         subtract(ring({50, 36}, 16, 7), rect(0, 36, 100, 100))));
}

void drawSettings(Canvas& canvas) { canvas.fill(gear({50, 50}, 44, 30, 13), p::white); }

// A thin dark edge keeps a light button visible over a bright sky or snow.
static void buttonEdge(Canvas& canvas) { canvas.fill(ring({50, 50}, 47, 3), withAlpha(p::ink, 0.55f)); }

void drawPause(Canvas& canvas) {
  buttonEdge(canvas);
  Shape s = circle({50, 50}, 45.5f);
  s = subtract(s, roundRect({38, 50}, {7, 22}, 3));
  s = subtract(s, roundRect({62, 50}, {7, 22}, 3));
  canvas.fill(s, p::white);
}

void drawFire(Canvas& canvas) {
  buttonEdge(canvas);
  Shape s = circle({50, 50}, 45.5f);
  s = subtract(s, ring({50, 50}, 40, 3));
  s = subtract(s, bulletGlyph({50, 50}, 56));
  canvas.fill(s, p::white);
}

void drawAim(Canvas& canvas) {
  buttonEdge(canvas);
  Shape s = circle({50, 50}, 45.5f);
  Shape mark = ring({50, 50}, 24, 6);
  mark = unite(mark, rect(47, 12, 53, 34));
  mark = unite(mark, rect(47, 66, 53, 88));
  mark = unite(mark, rect(12, 47, 34, 53));
  mark = unite(mark, rect(66, 47, 88, 53));
  mark = unite(mark, circle({50, 50}, 4));
  canvas.fill(subtract(s, mark), p::white);
}

void drawLock(Canvas& canvas) {
  canvas.fill(subtract(ring({50, 40}, 20, 9), rect(0, 40, 100, 100)), p::white);
  canvas.fill(rect(25.5f, 40, 34.5f, 48), p::white);
  canvas.fill(rect(65.5f, 40, 74.5f, 48), p::white);
  Shape body = roundRect({50, 66}, {30, 24}, 6);
  body = subtract(body, circle({50, 61}, 7));
  body = subtract(body, roundRect({50, 72}, {3.5f, 9}, 2));
  canvas.fill(body, p::white);
}

void drawCheck(Canvas& canvas) {
  canvas.fill(polyline({{18, 52}, {40, 74}, {82, 28}}, 14), p::white);
}

namespace {

// A speaker facing right, in the left half of the square.
Shape speaker() {
  return unite(roundRect({24, 50}, {10, 13}, 3), polygon({{26, 38}, {50, 18}, {50, 82}, {26, 62}}));
}

// An eighth-note pair: two heads on stems joined by a beam.
Shape notes() {
  Shape s = rotated(roundRect({30, 72}, {11, 8}, 8), {30, 72}, -20);
  s = unite(s, rotated(roundRect({70, 64}, {11, 8}, 8), {70, 64}, -20));
  s = unite(s, rect(36.5f, 24, 43, 72));
  s = unite(s, rect(76.5f, 16, 83, 64));
  return unite(s, polygon({{36.5f, 24}, {83, 14}, {83, 27}, {36.5f, 37}}));
}

// A slash with a dark edge, so "off" reads over the glyph it crosses.
void slashed(Canvas& canvas, const Shape& glyph) {
  const Shape slash = segment({14, 14}, {86, 86}, 9);
  canvas.fill(subtract(glyph, grow(slash, 6)), p::white);
  canvas.fill(slash, p::white);
}

}  // namespace

void drawSoundOn(Canvas& canvas) {
  Shape s = speaker();
  s = unite(s, subtract(ring({50, 50}, 16, 6), rect(0, 0, 56, 100)));
  s = unite(s, subtract(ring({50, 50}, 32, 6), rect(0, 0, 60, 100)));
  canvas.fill(s, p::white);
}

void drawSoundOff(Canvas& canvas) { slashed(canvas, speaker()); }

void drawMusicOn(Canvas& canvas) { canvas.fill(notes(), p::white); }

void drawMusicOff(Canvas& canvas) { slashed(canvas, notes()); }

void drawPlay(Canvas& canvas) {
  buttonEdge(canvas);
  canvas.fill(subtract(circle({50, 50}, 45.5f), polygon({{38, 28}, {74, 50}, {38, 72}})), p::white);
}

void drawWindArrow(Canvas& canvas) {
  // Drawn for a tall narrow image: the design square is the middle of a 1:4 canvas, so the
  // shaft runs far beyond it.
  canvas.fill(polygon({{50, -150}, {95, -60}, {65, -60}, {65, 250}, {35, 250}, {35, -60}, {5, -60}}), p::white);
}

}  // namespace artgen
