// Pictures: the level groups' landscapes (2:1, the design square is the middle half) and the
// hunted animals as white silhouettes on a slate badge with the amber rim.
#include <algorithm>
#include <cmath>

#include "icons.h"
#include "palette.h"

namespace artgen {

namespace p = palette;

namespace {

// Dividing by the radii turns the ellipse into a unit circle, and the smaller radius scales the
// result back. The sign is exact, but the distance is only approximate: with radii 22 and 11, a
// point 2 units past the long end gives (24/22 - 1) * 11 = 1. Both radii must be nonzero.
Shape ellipse(Vec2 c, Vec2 r) {
  return [=](Vec2 q) {
    const float dx = (q.x - c.x) / r.x, dy = (q.y - c.y) / r.y;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(r.x, r.y);
  };
}

// The whole 2:1 canvas in design units.
const Shape kFrame = rect(-50, 0, 150, 100);

// Paints the whole frame opaquely, so it has to come first in a scene. The half-transparent band
// from 30 to 45 gives a middle tone between the two colours.
void sky(Canvas& canvas, Color top, Color bottom) {
  canvas.fill(kFrame, bottom);
  canvas.fill(rect(-50, 0, 150, 30), top);
  canvas.fill(rect(-50, 30, 150, 45), withAlpha(top, 0.5f));
}

// `at` is the centre of the face. The post starts there and is painted first, so the face hides
// its upper part; for r = 11 at y = 46 it ends at 70.2.
void targetBoard(Canvas& canvas, Vec2 at, float r) {
  canvas.fill(rect(at.x - r * 0.12f, at.y, at.x + r * 0.12f, at.y + r * 2.2f), p::ink);
  canvas.fill(circle(at, r), p::white);
  canvas.fill(ring(at, r * 0.66f, r * 0.22f), p::red);
  canvas.fill(circle(at, r * 0.25f), p::red);
}

// `foot` is the base of the trunk and `h` the full height. Each tier starts 0.22h lower and is
// wider than the last; the lowest ends 0.16h above the foot, overlapping the trunk, which starts
// at 0.2h.
void pine(Canvas& canvas, Vec2 foot, float h, Color c) {
  canvas.fill(rect(foot.x - h * 0.04f, foot.y - h * 0.2f, foot.x + h * 0.04f, foot.y), hex("#4a3426"));
  for (int i = 0; i < 3; ++i) {
    const float top = foot.y - h + static_cast<float>(i) * h * 0.22f;
    const float half = h * (0.18f + 0.08f * static_cast<float>(i));
    canvas.fill(polygon({{foot.x, top}, {foot.x + half, top + h * 0.4f}, {foot.x - half, top + h * 0.4f}}), c);
  }
}

// The slate disc leaves a rim 5 units wide. The animals are clipped to the same radius of 42, so a
// change here must be repeated in each of them.
void badge(Canvas& canvas) {
  canvas.fill(circle({50, 50}, 47), p::accent);
  canvas.fill(circle({50, 50}, 42), p::slate);
}

// Each x is the centre line of one leg. The union can start from nothing() because its huge
// distance loses every min.
Shape legs(std::initializer_list<float> xs, float top, float bottom, float width) {
  Shape s = nothing();
  for (float x : xs) s = unite(s, roundRect({x, (top + bottom) * 0.5f}, {width * 0.5f, (bottom - top) * 0.5f}, width * 0.4f));
  return s;
}

// A stag side-on, facing right, filling the badge's circle.
Shape deerShape() {
  Shape s = ellipse({48, 56}, {22, 11});
  s = unite(s, polygon({{62, 52}, {70, 30}, {78, 32}, {72, 56}}));  // neck
  s = unite(s, ellipse({76, 30}, {8, 5.5f}));
  s = unite(s, polygon({{78, 28}, {88, 33}, {86, 36}, {78, 34}}));  // muzzle
  s = unite(s, legs({32, 40, 58, 66}, 60, 82, 4.5f));
  // The antlers are strokes, and each tine starts on or near its main beam so that the union
  // leaves no gap.
  s = unite(s, polyline({{73, 26}, {68, 14}, {62, 10}}, 2.6f));
  s = unite(s, polyline({{68, 16}, {72, 9}}, 2.6f));
  s = unite(s, polyline({{77, 25}, {80, 13}, {86, 9}}, 2.6f));
  s = unite(s, polyline({{80, 15}, {78, 8}}, 2.6f));
  s = unite(s, polygon({{27, 50}, {22, 47}, {24, 54}}));  // tail
  return s;
}

}  // namespace

// Paint order is depth order. The posts end at y = 70.2, 74.8 and 67.8, all above the nearer grass
// that begins at 80.
void drawGroupRange(Canvas& canvas) {
  sky(canvas, p::sky, hex("#b9e0f5"));
  canvas.fill(rect(-50, 62, 150, 100), hex("#7fae55"));
  canvas.fill(ellipse({50, 64}, {120, 8}), hex("#9a7b52"));  // the berm behind the targets
  canvas.fill(rect(-50, 80, 150, 100), hex("#6a9a47"));
  targetBoard(canvas, {10, 46}, 11);
  targetBoard(canvas, {60, 44}, 14);
  targetBoard(canvas, {112, 48}, 9);
}

void drawGroupRidge(Canvas& canvas) {
  sky(canvas, hex("#f0a860"), hex("#ffd9a0"));
  canvas.fill(polygon({{-50, 70}, {-10, 28}, {20, 52}, {55, 14}, {95, 56}, {120, 34}, {150, 60}, {150, 100}, {-50, 100}}),
              hex("#6f5a78"));
  // The cap shares the summit vertex {55, 14} and its sides follow the ridge's flanks, so moving
  // the peak means moving both polygons.
  canvas.fill(polygon({{55, 14}, {67, 27}, {60, 30}, {52, 25}, {45, 25}}), p::white);
  canvas.fill(polygon({{-50, 84}, {30, 64}, {150, 80}, {150, 100}, {-50, 100}}), hex("#8c7a52"));
  // The post ends at y = 75.6, just below the near hill's edge (about 72.8 at x = 96), so the
  // board stands on the slope.
  targetBoard(canvas, {96, 58}, 8);
}

void drawGroupForest(Canvas& canvas) {
  sky(canvas, hex("#8fc7e8"), hex("#d3ecf7"));
  canvas.fill(ellipse({0, 100}, {110, 40}), hex("#5f8f4a"));
  canvas.fill(ellipse({120, 100}, {90, 34}), hex("#6fa255"));
  const Color dark = hex("#2f5a33"), mid = hex("#3d7040");
  pine(canvas, {-36, 86}, 54, dark);
  pine(canvas, {-12, 92}, 66, mid);
  pine(canvas, {88, 90}, 58, dark);
  pine(canvas, {112, 94}, 70, mid);
  pine(canvas, {138, 88}, 50, dark);
  // Painted after the pines, this strip covers the last 2 units of the trunk whose foot is at y =
  // 94.
  canvas.fill(rect(-50, 92, 150, 100), hex("#4f7d3c"));
  // The group's quarry, small in the clearing.
  const Shape deer = deerShape();
  // The sample point is mapped back into the deer's own coordinates, and the result is multiplied
  // by 0.55 so it is again a distance in scene units; without that the soft edge would change
  // width. The hooves at y = 82 land at 42 + 82 * 0.55 = 87.1.
  canvas.fill([deer](Vec2 q) { return deer({(q.x - 22) / 0.55f, (q.y - 42) / 0.55f}) * 0.55f; }, hex("#6b4a2e"));
}

void drawGroupUpland(Canvas& canvas) {
  sky(canvas, hex("#7db8e0"), hex("#e2f1f8"));
  canvas.fill(polygon({{-50, 66}, {-5, 20}, {25, 44}, {60, 8}, {100, 48}, {130, 26}, {150, 40}, {150, 100}, {-50, 100}}),
              hex("#7a8aa0"));
  canvas.fill(polygon({{60, 8}, {72, 20}, {64, 24}, {57, 19}, {49, 20}}), p::white);  // the snow cap
  canvas.fill(polygon({{-5, 20}, {6, 31}, {-2, 33}, {-10, 28}}), p::white);
  canvas.fill(polygon({{-50, 80}, {40, 62}, {150, 74}, {150, 100}, {-50, 100}}), hex("#8fbf5e"));
  canvas.fill(rect(-50, 90, 150, 100), hex("#78a84c"));
  pine(canvas, {128, 84}, 34, hex("#2f5a33"));
  pine(canvas, {140, 86}, 28, hex("#3d7040"));
  // The upland's quarry: a wolf on the open grass.
  Shape wolf = ellipse({46, 56}, {22, 9});
  // These parts repeat the coordinates in drawAnimalWolf, so a change to the silhouette belongs in
  // both places.
  wolf = unite(wolf, polygon({{60, 52}, {68, 36}, {76, 38}, {70, 58}}));
  wolf = unite(wolf, polygon({{66, 34}, {86, 40}, {84, 44}, {70, 46}}));
  wolf = unite(wolf, polygon({{68, 36}, {70, 26}, {75, 36}}));
  wolf = unite(wolf, legs({32, 40, 56, 63}, 58, 82, 4));
  wolf = unite(wolf, polygon({{26, 52}, {12, 64}, {16, 66}, {28, 58}}));
  // Same mapping as the forest's deer, at half size: the feet at y = 82 land at 48 + 41 = 89.
  canvas.fill([wolf](Vec2 q) { return wolf({(q.x - 30) / 0.5f, (q.y - 48) / 0.5f}) * 0.5f; }, hex("#5e5a55"));
}

void drawAnimalDeer(Canvas& canvas) {
  badge(canvas);
  // The intersection cuts whatever reaches past the slate disc, such as the antler tip at {86, 9},
  // about 54.6 units from the centre.
  canvas.fill(intersect(deerShape(), circle({50, 50}, 42)), p::white);
}

void drawAnimalBoar(Canvas& canvas) {
  badge(canvas);
  Shape s = ellipse({46, 56}, {26, 15});
  s = unite(s, polygon({{62, 44}, {84, 54}, {84, 62}, {66, 68}}));  // head and snout
  s = unite(s, polygon({{62, 44}, {60, 34}, {68, 42}}));            // ear
  s = unite(s, legs({30, 38, 56, 64}, 64, 80, 5));
  s = unite(s, polygon({{22, 44}, {40, 38}, {58, 40}, {40, 46}}));  // bristled back
  canvas.fill(intersect(s, circle({50, 50}, 42)), p::white);
  // Drawn after the white silhouette and in the badge's own slate, so it reads as a line cut out
  // of the head.
  canvas.fill(polyline({{78, 62}, {82, 56}}, 2.4f), p::slate);  // tusk
}

void drawAnimalWolf(Canvas& canvas) {
  badge(canvas);
  Shape s = ellipse({46, 56}, {22, 9});
  s = unite(s, polygon({{60, 52}, {68, 36}, {76, 38}, {70, 58}}));  // neck
  s = unite(s, polygon({{66, 34}, {86, 40}, {84, 44}, {70, 46}}));  // head and muzzle
  s = unite(s, polygon({{68, 36}, {70, 26}, {75, 36}}));            // ear
  s = unite(s, legs({32, 40, 56, 63}, 58, 82, 4));
  s = unite(s, polygon({{26, 52}, {12, 64}, {16, 66}, {28, 58}}));  // tail
  canvas.fill(intersect(s, circle({50, 50}, 42)), p::white);
}

void drawAnimalBird(Canvas& canvas) {
  badge(canvas);
  Shape s = ellipse({50, 54}, {16, 7});
  s = unite(s, polygon({{44, 52}, {22, 26}, {30, 24}, {56, 50}}));  // raised wing
  s = unite(s, polygon({{50, 54}, {80, 36}, {84, 42}, {58, 58}}));  // far wing
  s = unite(s, circle({66, 50}, 5.5f));
  s = unite(s, polygon({{70, 48}, {78, 51}, {70, 53}}));  // beak
  // The tail, on the side opposite the beak.
  s = unite(s, polygon({{36, 52}, {22, 58}, {24, 62}, {38, 57}}));
  canvas.fill(intersect(s, circle({50, 50}, 42)), p::white);
}

}  // namespace artgen
