// The arsenal's items and the boosters, in full colour (the images showing them are white):
// dark gunmetal with amber details, one silhouette per model so the three read apart.
#include <string>
#include <vector>

#include "icons.h"
#include "palette.h"
#include "text.h"

namespace artgen {

namespace p = palette;

namespace {

const Color kMetal = hex("#2e3642");
const Color kMetalLight = hex("#566272");
const Color kWood = hex("#a8642a");
const Color kWoodLight = hex("#c98245");
const Color kBrass = hex("#d9a441");
const Color kBrassDark = hex("#a8761f");
const Color kCopper = hex("#c8673a");
const Color kLens = hex("#e5483b");

// Collects the parts of a dark item and draws them over one light rim around the whole
// silhouette, so gunmetal stays readable on the dark arsenal tiles.
class Layers {
 public:
  explicit Layers(Canvas& canvas) : canvas_(canvas) {}
  Layers(const Layers&) = delete;
  Layers& operator=(const Layers&) = delete;
  void operator()(const Shape& s, Color c) { parts_.push_back({s, c}); }
  ~Layers() {
    Shape all = nothing();
    for (const auto& part : parts_) all = unite(all, part.shape);
    canvas_.fill(grow(all, 2.2f), withAlpha(hex("#aab6c4"), 0.9f));
    for (const auto& part : parts_) canvas_.fill(part.shape, part.color);
  }

 private:
  struct Part {
    Shape shape;
    Color color;
  };
  Canvas& canvas_;
  std::vector<Part> parts_;
};

Shape scaledAbout(const Shape& s, Vec2 centre, float factor) {
  return [=](Vec2 q) { return s({centre.x + (q.x - centre.x) / factor, centre.y + (q.y - centre.y) / factor}) * factor; };
}

// Muzzle to the right, drawn a little rising so the long shapes fill the square.
void rifle(Canvas& canvas, int model) {
  const Vec2 pivot{50, 50};
  Layers layers(canvas);
  const auto fill = [&](const Shape& s, Color c) { layers(rotated(s, pivot, -18), c); };
  const float barrelEnd = model == 2 ? 99 : 94;
  fill(rect(40, 47, barrelEnd, 52), kMetal);
  if (model == 3) fill(roundRect({86, 49.5f}, {12, 5.5f}, 4), kMetal);  // suppressor
  if (model == 2) {
    fill(rect(90, 45, 99, 54), kMetal);                                   // muzzle brake
    fill(polyline({{70, 53}, {62, 72}}, 3), kMetal);                      // bipod
    fill(polyline({{70, 53}, {78, 72}}, 3), kMetal);
  }
  const Color stock = model == 0 ? kWood : kMetalLight;
  const Color stockLight = model == 0 ? kWoodLight : kMetalLight;
  fill(polygon({{2, 49}, {36, 49}, {36, 58}, {24, 66}, {2, 70}}), stock);
  fill(polygon({{2, 49}, {36, 49}, {36, 53}, {2, 56}}), stockLight);
  if (model == 0) fill(polygon({{48, 53}, {80, 53}, {78, 58}, {50, 58}}), kWood);  // fore-end
  fill(roundRect({45, 53}, {13, 6}, 2), kMetal);
  fill(polygon({{32, 57}, {42, 57}, {39, 74}, {32, 74}}), kMetal);
  fill(ring({45, 63}, 4.5f, 2), kMetal);                                  // trigger guard
  if (model >= 1) {
    const float half = model == 2 ? 17 : 13;
    fill(roundRect({48, 40}, {half, 4.5f}, 4.5f), kMetal);
    fill(roundRect({48 + half - 1, 40}, {3, 6.5f}, 2), kMetal);
    fill(roundRect({48 - half + 1, 40}, {2.5f, 5.5f}, 2), kMetal);
    fill(rect(44, 43, 52, 48), kMetal);
    fill(roundRect({48 + half + 1, 40}, {1, 4}, 1), p::accent);
  }
  fill(rect(36, 50.5f, 56, 52), p::accent);  // the accent stripe on the receiver
}

// A side view of a sight on its mount, eyepiece left.
void sight(Canvas& canvas, int model) {
  Layers layers(canvas);
  // 3 is the red dot: a short wide tube with the dot in its lens.
  const float grown = model == 0 ? 1.5f : model == 1 ? 1.25f : model == 2 ? 1.08f : 1.6f;
  const auto fill = [&](const Shape& s, Color c) { layers(scaledAbout(moved(s, {0, -8}), {50, 50}, grown), c); };
  const float half = model == 0 ? 20 : model == 1 ? 32 : model == 2 ? 42 : 13;
  const float tube = model == 0 ? 11 : model == 3 ? 13 : 7;
  fill(rect(50 - half * 0.5f, 56, 50 + half * 0.5f, 66), kMetalLight);  // mount
  fill(rect(50 - half * 0.6f, 64, 50 + half * 0.6f, 70), kMetal);
  fill(roundRect({50, 48}, {half, tube}, tube), kMetal);
  if (model > 0 && model < 3) {
    fill(roundRect({50 + half - 5, 48}, {7, tube + 6}, 3), kMetal);  // objective bell
    fill(roundRect({50 - half + 4, 48}, {5, tube + 3}, 3), kMetal);  // eyepiece
    fill(roundRect({50, 48 - tube - 3}, {4, 3}, 1), kMetalLight);    // turret
  }
  fill(rect(50 - half * 0.7f, 47, 50 + half * 0.7f, 49), p::accent);
  // The lens seen edge-on, and the dot it puts on the target.
  const bool bell = model > 0 && model < 3;
  fill(roundRect({50 + half + (bell ? 2 : 0), 48}, {2.5f, tube + (bell ? 4 : -2)}, 2.5f), kLens);
  if (model == 0) fill(circle({50, 48}, 4), kLens);
  if (model == 3) fill(circle({50, 48}, 3.5f), p::red);
}

// Cartridges standing up; the models differ in tip and count.
void cartridges(Canvas& canvas, int model) {
  const auto one = [&](float x, float scale, Color tip) {
    const float w = 12 * scale, top = 50 - 42 * scale;
    const Shape bullet = unite(circle({x, top + w}, w),
                               rect(x - w, top + w, x + w, top + 36 * scale));
    canvas.fill(intersect(bullet, rect(x - w, top, x + w, top + 36 * scale)), tip);
    canvas.fill(rect(x - w - 1, top + 34 * scale, x + w + 1, top + 78 * scale), kBrass);
    canvas.fill(rect(x - w - 1, top + 34 * scale, x - w * 0.3f, top + 78 * scale), hex("#e9c06a"));
    canvas.fill(rect(x - w - 2, top + 80 * scale, x + w + 2, top + 86 * scale), kBrassDark);
  };
  if (model == 0) one(50, 1.05f, kCopper);
  if (model == 1) {
    one(34, 0.9f, p::silver);
    one(66, 0.9f, p::silver);
  }
  if (model == 2) {
    one(24, 0.8f, p::red);
    one(50, 0.8f, p::red);
    one(76, 0.8f, p::red);
  }
}

Shape windLines() {
  Shape s = polyline({{12, 36}, {60, 36}}, 7);
  s = unite(s, subtract(ring({60, 26}, 10, 7), rect(0, 0, 60, 26)));
  s = unite(s, polyline({{12, 52}, {76, 52}}, 7));
  s = unite(s, polyline({{12, 68}, {54, 68}}, 7));
  s = unite(s, subtract(ring({54, 78}, 10, 7), rect(0, 78, 54, 100)));
  return s;
}

Shape magnifier(bool plus) {
  Shape s = ring({42, 42}, 24, 9);
  s = unite(s, segment({60, 60}, {84, 84}, 13));
  if (plus) s = unite(s, unite(rect(39, 30, 45, 54), rect(30, 39, 54, 45)));
  return s;
}

// Boosters share a badge: an amber disc with a white glyph.
void boosterBadge(Canvas& canvas, Vec2 at, float radius) {
  canvas.fill(circle(at, radius), p::accentDark);
  canvas.fill(circle({at.x, at.y - radius * 0.06f}, radius * 0.92f), p::accent);
}

void clearWindGlyph(Canvas& canvas, Vec2 c, float f) {
  canvas.fill(scaledAbout(moved(windLines(), {c.x - 50, c.y - 50}), c, f * 0.72f), p::white);
  canvas.fill(scaledAbout(segment({c.x - 30, c.y + 30}, {c.x + 30, c.y - 30}, 8), c, f), p::ink);
}

void maxZoomGlyph(Canvas& canvas, Vec2 c, float f) {
  canvas.fill(scaledAbout(moved(magnifier(true), {c.x - 50, c.y - 50}), c, f * 0.7f), p::white);
}

void scoreBonusGlyph(Canvas& canvas, Vec2 c, float f) { drawText(canvas, "x2", c, 40 * f, p::white); }

using Glyph = void (*)(Canvas&, Vec2, float);

void booster(Canvas& canvas, Glyph glyph) {
  boosterBadge(canvas, {50, 50}, 46);
  glyph(canvas, {50, 48}, 1.0f);
}

// A store offer: the booster's badge on a stack of plain ones, a pack rather than one.
void offer(Canvas& canvas, Glyph glyph) {
  boosterBadge(canvas, {30, 34}, 28);
  boosterBadge(canvas, {70, 34}, 28);
  canvas.fill(circle({50, 58}, 42), withAlpha(p::ink, 0.5f));
  boosterBadge(canvas, {50, 58}, 40);
  glyph(canvas, {50, 56}, 0.86f);
}

}  // namespace

void drawRifle01(Canvas& canvas) { rifle(canvas, 0); }
void drawRifle02(Canvas& canvas) { rifle(canvas, 1); }
void drawRifle03(Canvas& canvas) { rifle(canvas, 2); }
void drawRifle04(Canvas& canvas) { rifle(canvas, 3); }
void drawScope01(Canvas& canvas) { sight(canvas, 0); }
void drawScope02(Canvas& canvas) { sight(canvas, 1); }
void drawScope03(Canvas& canvas) { sight(canvas, 2); }
void drawScope04(Canvas& canvas) { sight(canvas, 3); }
void drawBullet01(Canvas& canvas) { cartridges(canvas, 0); }
void drawBullet02(Canvas& canvas) { cartridges(canvas, 1); }
void drawBullet03(Canvas& canvas) { cartridges(canvas, 2); }

void drawPropPower(Canvas& canvas) {
  canvas.fill(star({50, 50}, 46, 26, 8), p::accentDark);
  canvas.fill(star({50, 50}, 38, 20, 8), p::accent);
  canvas.fill(polygon({{56, 18}, {34, 56}, {48, 56}, {42, 82}, {66, 44}, {52, 44}}), p::white);
}

void drawPropZoom(Canvas& canvas) {
  canvas.fill(circle({42, 42}, 20), withAlpha(p::sky, 0.8f));
  canvas.fill(magnifier(true), p::accent);
}

void drawPropWind(Canvas& canvas) { canvas.fill(windLines(), p::teal); }

void drawValueUp(Canvas& canvas) {
  canvas.fill(polygon({{50, 8}, {90, 52}, {64, 52}, {64, 92}, {36, 92}, {36, 52}, {10, 52}}), p::green);
}

void drawBoostClearWind(Canvas& canvas) { booster(canvas, clearWindGlyph); }
void drawBoostMaxZoom(Canvas& canvas) { booster(canvas, maxZoomGlyph); }
void drawBoostScoreBonus(Canvas& canvas) { booster(canvas, scoreBonusGlyph); }
void drawOfferClearWind(Canvas& canvas) { offer(canvas, clearWindGlyph); }
void drawOfferMaxZoom(Canvas& canvas) { offer(canvas, maxZoomGlyph); }
void drawOfferScoreBonus(Canvas& canvas) { offer(canvas, scoreBonusGlyph); }

}  // namespace artgen
