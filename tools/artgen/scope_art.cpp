// What the player sees through the scope and around a shot: the three reticle patterns a sight
// can carry, the lens's vignette with the tube around it, the eyebox shadow, and the sprites
// the shot's particles are drawn with (flash, puff, splinter).
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "icons.h"
#include "palette.h"

namespace artgen {

namespace p = palette;

namespace {

// Coverage by distance from the design centre, for soft edges the shape fills cannot give.
void radial(Canvas& canvas, const std::function<float(float)>& alphaAt, Color color) {
  std::vector<float> coverage(static_cast<size_t>(canvas.width()) * static_cast<size_t>(canvas.height()));
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const Vec2 d = canvas.toDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float r = std::hypot(d.x - 50.0f, d.y - 50.0f);
      coverage[static_cast<size_t>(y) * static_cast<size_t>(canvas.width()) + static_cast<size_t>(x)] =
          std::clamp(alphaAt(r), 0.0f, 1.0f);
    }
  canvas.stamp(coverage, canvas.width(), canvas.height(), 0, 0, color);
}

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

const Color kReticleInk = withAlpha(hex("#07090b"), 0.95f);

void crossLines(Canvas& canvas, float width) {
  canvas.fill(segment({0, 50}, {100, 50}, width), kReticleInk);
  canvas.fill(segment({50, 0}, {50, 100}, width), kReticleInk);
}

}  // namespace

// Heavy posts from the rim that thin to a fine cross at the centre: quick to find on any ground.
void drawReticleDuplex(Canvas& canvas) {
  crossLines(canvas, 0.35f);
  for (const Shape& post : {polygon({{0, 48.6f}, {30, 49.3f}, {30, 50.7f}, {0, 51.4f}}),
                            polygon({{100, 48.6f}, {70, 49.3f}, {70, 50.7f}, {100, 51.4f}}),
                            polygon({{48.6f, 100}, {49.3f, 70}, {50.7f, 70}, {51.4f, 100}}),
                            polygon({{48.6f, 0}, {49.3f, 30}, {50.7f, 30}, {51.4f, 0}})})
    canvas.fill(post, kReticleInk);
}

// A fine cross with a dot at every mil and a longer hash every fifth, for holding off wind and drop.
void drawReticleMilDot(Canvas& canvas) {
  crossLines(canvas, 0.3f);
  for (int i = 1; i <= 8; ++i) {
    const float d = 5.0f * static_cast<float>(i);
    const bool major = i % 4 == 0;
    for (float s : {1.0f, -1.0f}) {
      const float x = 50 + s * d;
      if (major) {
        canvas.fill(segment({x, 47.5f}, {x, 52.5f}, 0.45f), kReticleInk);
        canvas.fill(segment({47.5f, x}, {52.5f, x}, 0.45f), kReticleInk);
      } else {
        canvas.fill(circle({x, 50}, 0.8f), kReticleInk);
        canvas.fill(circle({50, x}, 0.8f), kReticleInk);
      }
    }
  }
  canvas.fill(rect(0, 49.2f, 8, 50.8f), kReticleInk);
  canvas.fill(rect(92, 49.2f, 100, 50.8f), kReticleInk);
  canvas.fill(rect(49.2f, 92, 50.8f, 100), kReticleInk);
  canvas.fill(rect(49.2f, 0, 50.8f, 8), kReticleInk);
}

// A lit red dot with its glow inside a thin ring: a fast sight for near, moving targets.
void drawReticleDot(Canvas& canvas) {
  canvas.fill(ring({50, 50}, 14, 0.35f), withAlpha(kReticleInk, 0.7f));
  for (const Shape& tick : {rect(0, 49.6f, 30, 50.4f), rect(70, 49.6f, 100, 50.4f), rect(49.6f, 70, 50.4f, 100)})
    canvas.fill(tick, withAlpha(kReticleInk, 0.85f));
  radial(canvas, [](float r) { return 0.7f * (1 - smooth(1.2f, 6.0f, r)); }, hex("#ff3b2f"));
  canvas.fill(circle({50, 50}, 1.8f), hex("#ff4a38"));
  canvas.fill(circle({50, 50}, 0.6f), hex("#ffc9c0"));
}

// The lens seen down the tube: clear in the middle, darkening towards the rim, a thin bright
// edge of the glass, opaque black outside the circle so the tube hides the rest of the screen.
void drawScopeLens(Canvas& canvas) {
  radial(canvas, [](float r) { return 0.78f * std::pow(smooth(26, 49.2f, r), 1.6f) + smooth(49.0f, 49.8f, r); },
         hex("#020304"));
  canvas.fill(ring({50, 50}, 48.6f, 0.35f), withAlpha(hex("#5d6f80"), 0.55f));
}

// Black with a soft round window a little smaller than the lens (the lens is the middle two
// thirds of the picture): centred it hides nothing, moved off centre it casts the crescent of
// an eye that has left the eyebox.
void drawScopeEyebox(Canvas& canvas) {
  radial(canvas, [](float r) { return smooth(31.5f, 35.5f, r); }, hex("#000000"));
}

// A white-hot star of a muzzle flash, drawn additively and tinted by the particle colour.
void drawFxFlash(Canvas& canvas) {
  radial(canvas, [](float r) { return std::pow(1 - smooth(0, 48, r), 2.2f); }, p::white);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60.0f + 15.0f;
    canvas.fill(rotated(polygon({{50, 2}, {53, 50}, {50, 56}, {47, 50}}), {50, 50}, a), withAlpha(p::white, 0.75f));
  }
  canvas.fill(circle({50, 50}, 9), p::white);
}

// A soft round puff for smoke, dust and fur: the particle colour shows through.
void drawFxPuff(Canvas& canvas) {
  radial(canvas, [](float r) { return std::pow(1 - smooth(0, 49, r), 1.5f); }, p::white);
}

// A jagged sliver of wood, long across the picture so a billboard reads as a shard.
void drawFxSplinter(Canvas& canvas) {
  canvas.fill(polygon({{8, 52}, {40, 44}, {70, 47}, {94, 41}, {78, 52}, {50, 57}, {22, 58}}), p::white);
}

}  // namespace artgen
