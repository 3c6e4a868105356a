/*
 * Turns colours and distance functions into pixels and writes them out as PNG. The shape builders
 * return closures that own copies of their inputs, and the combinators wrap those closures, so no
 * distance is computed until Canvas::fill calls the finished function once per pixel. fill and
 * stamp blend into one float buffer in call order, later paint covering earlier. savePng takes the
 * buffer through rgba8, which undoes the premultiplication.
 */
#include "raster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace artgen {
namespace {

constexpr float kPi = 3.14159265358979f;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Projects p onto the line and clamps to the ends, which is what gives strokes their round caps. A
// segment of zero length is treated as a point, avoiding 0/0.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = sub(p, a), ba = sub(b, a);
  const float len2 = dot(ba, ba);
  const float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return length({pa.x - ba.x * h, pa.y - ba.y * h});
}

// An unknown character counts as 0 instead of raising an error.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

float hexByte(const char* s) { return static_cast<float>(hexDigit(s[0]) * 16 + hexDigit(s[1])) / 255.0f; }

}  // namespace

// At least six digits must follow the optional '#', since the length is consulted only for the
// alpha pair. "f5" becomes 245 / 255, about 0.96.
Color hex(const char* code) {
  if (*code == '#') ++code;
  const size_t n = std::strlen(code);
  Color c{hexByte(code), hexByte(code + 2), hexByte(code + 4), 1.0f};
  if (n >= 8) c.a = hexByte(code + 6);
  return c;
}

Color withAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

Shape nothing() {
  return [](Vec2) { return 1e9f; };
}

Shape circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return length(sub(p, centre)) - radius; };
}

// The width straddles the radius: radius 10 with width 4 covers 8 to 12.
Shape ring(Vec2 centre, float radius, float width) {
  return [=](Vec2 p) { return std::fabs(length(sub(p, centre)) - radius) - width * 0.5f; };
}

// Measures from an inner rectangle shrunk by r, then gives r back, which rounds the corners. r is
// capped at the smaller half side. For half size {10, 5} and r = 2, the centre gives qx = -8, qy =
// -3 and so -3 - 2 = -5, the distance to the nearest side.
Shape roundRect(Vec2 centre, Vec2 halfSize, float cornerRadius) {
  return [=](Vec2 p) {
    const float r = std::min({cornerRadius, halfSize.x, halfSize.y});
    const float qx = std::fabs(p.x - centre.x) - halfSize.x + r;
    const float qy = std::fabs(p.y - centre.y) - halfSize.y + r;
    const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

Shape rect(float left, float top, float right, float bottom) {
  return roundRect({(left + right) * 0.5f, (top + bottom) * 0.5f}, {(right - left) * 0.5f, (bottom - top) * 0.5f},
                   0.0f);
}

Shape segment(Vec2 a, Vec2 b, float width) {
  return [=](Vec2 p) { return segmentDistance(p, a, b) - width * 0.5f; };
}

Shape polygon(std::vector<Vec2> points) {
  return [pts = std::move(points)](Vec2 p) {
    const size_t n = pts.size();
    if (n < 3) return 1e9f;
    float best = 1e9f;
    bool inside = false;
    // j trails i, so the first edge examined is the closing one, from last point to first.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      best = std::min(best, segmentDistance(p, pts[j], pts[i]));
      const Vec2 a = pts[i], b = pts[j];
      // Counts the edges crossed by a ray going right from p; an odd count means inside. The
      // one-sided comparison counts a shared vertex once and skips horizontal edges, so the
      // division never sees a zero height.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

// Fewer than two points leave the distance at 1e9, so nothing is drawn.
Shape polyline(std::vector<Vec2> points, float width) {
  return [pts = std::move(points), width](Vec2 p) {
    float best = 1e9f;
    for (size_t i = 1; i < pts.size(); ++i) best = std::min(best, segmentDistance(p, pts[i - 1], pts[i]));
    return best - width * 0.5f;
  };
}

// Tips and notches alternate at equal angles; five tips make ten vertices 36 degrees apart.
// Starting at -90 degrees points up because y runs down.
Shape star(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return polygon(std::move(pts));
}

Shape regular(Vec2 centre, float radius, int sides, float turnDegrees) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) {
    const float angle = -kPi / 2 + turnDegrees * kPi / 180 + static_cast<float>(i) * 2 * kPi / static_cast<float>(sides);
    pts.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return polygon(std::move(pts));
}

// The combinators keep the sign right, but the value may be only a bound on the true distance,
// which matters when grow or outline is applied to the result.
Shape unite(Shape a, Shape b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape subtract(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Shape intersect(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape grow(Shape s, float by) {
  return [=](Vec2 p) { return s(p) - by; };
}
// Half the width falls on each side of the original edge.
Shape outline(Shape s, float width) {
  return [=](Vec2 p) { return std::fabs(s(p)) - width * 0.5f; };
}
Shape moved(Shape s, Vec2 by) {
  return [=](Vec2 p) { return s({p.x - by.x, p.y - by.y}); };
}
// Turns the sample point backwards, which turns the shape forwards: clockwise on screen for
// positive degrees, as y runs down. The sine and cosine are computed once, outside the per-pixel
// closure.
Shape rotated(Shape s, Vec2 pivot, float degrees) {
  const float c = std::cos(-degrees * kPi / 180), sn = std::sin(-degrees * kPi / 180);
  return [=](Vec2 p) {
    const Vec2 d = sub(p, pivot);
    return s({pivot.x + d.x * c - d.y * sn, pivot.y + d.x * sn + d.y * c});
  };
}

// The buffer starts fully transparent. For 200 x 100 pixels the scale is 1 and the origin {50, 0},
// so design x runs from -50 to 150.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f) {
  scale_ = static_cast<float>(std::min(width, height)) / 100.0f;
  origin_ = {(static_cast<float>(width) - 100.0f * scale_) * 0.5f, (static_cast<float>(height) - 100.0f * scale_) * 0.5f};
}

Vec2 Canvas::toDesign(float px, float py) const { return {(px - origin_.x) / scale_, (py - origin_.y) / scale_}; }

void Canvas::fill(const Shape& shape, Color color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Multiplying by the scale turns design units into pixels, so the ramp below is one pixel
      // wide at any size: 0.5 on the edge, 0.25 a quarter pixel outside.
      const float d = shape(toDesign(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) * scale_;
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      const float a = color.a * coverage;
      float* px = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      px[0] = color.r * a + px[0] * (1 - a);
      px[1] = color.g * a + px[1] * (1 - a);
      px[2] = color.b * a + px[2] * (1 - a);
      px[3] = a + px[3] * (1 - a);
    }
  }
}

// `coverage` holds one value per pixel, at least w * h of them. Parts that fall off the canvas are
// skipped.
void Canvas::stamp(const std::vector<float>& coverage, int w, int h, int left, int top, Color tint) {
  for (int y = 0; y < h; ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < w; ++x) {
      const int tx = left + x;
      if (tx < 0 || tx >= width_) continue;
      const float a = tint.a * coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      if (a <= 0.0f) continue;
      float* px = &pixels_[(static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)) * 4];
      px[0] = tint.r * a + px[0] * (1 - a);
      px[1] = tint.g * a + px[1] * (1 - a);
      px[2] = tint.b * a + px[2] * (1 - a);
      px[3] = a + px[3] * (1 - a);
    }
  }
}

std::vector<std::uint8_t> Canvas::rgba8() const {
  std::vector<std::uint8_t> out(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const float a = pixels_[i + 3];
    for (size_t c = 0; c < 3; ++c) {
      // Zero alpha gives black instead of 0/0.
      const float straight = a > 0 ? pixels_[i + c] / a : 0.0f;
      out[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
    }
    out[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
  }
  return out;
}

bool savePng(const Canvas& canvas, const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::uint8_t> pixels = canvas.rgba8();
  // The surface borrows the vector's memory, so `pixels` must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.width(), canvas.height(), 32,
                                                            canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::fprintf(stderr, "artgen: cannot make a surface for %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  const fs::path target = path;
  std::error_code ec;
  // An error here is not checked; a missing folder shows up when the save fails.
  fs::create_directories(target.parent_path(), ec);
  // Several build trees may write into the same folder at once; each needs its own temp name.
  fs::path temp = target;
  // Staying in the target's folder lets the rename replace the file in one step, without copying
  // between filesystems.
  temp += ".tmp" + std::to_string(std::random_device{}());
  const bool saved = IMG_SavePNG(surface, temp.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) {
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", temp.c_str(), IMG_GetError());
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // Reported before the cleanup, because remove overwrites ec.
    std::fprintf(stderr, "artgen: cannot rename %s: %s\n", temp.c_str(), ec.message().c_str());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace artgen
