#pragma once
// A tiny anti-aliased rasteriser for flat icon art. Shapes are signed distance functions in a
// design space of 100 x 100 units (origin top-left, y down, as icon sketches are drawn); a
// canvas maps that square onto its pixels, so one drawing serves any output size. Coverage
// comes from the distance at each pixel centre (one pixel of soft edge), which keeps edges
// clean at 48 px and exactly the same on every machine.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Vec2 {
  float x = 0, y = 0;
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};
// "#rrggbb" or "#rrggbbaa".
Color hex(const char* code);
Color withAlpha(Color c, float alpha);

// Negative inside, positive outside, in design units.
using Shape = std::function<float(Vec2)>;

// The empty shape, to start a union from.
Shape nothing();
Shape circle(Vec2 centre, float radius);
Shape ring(Vec2 centre, float radius, float width);
Shape roundRect(Vec2 centre, Vec2 halfSize, float cornerRadius);
Shape rect(float left, float top, float right, float bottom);
// A stroke of the given width between two points, with round caps.
Shape segment(Vec2 a, Vec2 b, float width);
// A closed polygon (any winding, may be concave; even-odd fill).
Shape polygon(std::vector<Vec2> points);
// A stroke along an open polyline.
Shape polyline(std::vector<Vec2> points, float width);
// A regular star with `points` tips, the first pointing up.
Shape star(Vec2 centre, float outer, float inner, int points = 5);
Shape regular(Vec2 centre, float radius, int sides, float turnDegrees = 0);

Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// Grows (positive) or shrinks the shape; an outline is grow(s, w) minus s.
Shape grow(Shape s, float by);
Shape outline(Shape s, float width);
Shape moved(Shape s, Vec2 by);
Shape rotated(Shape s, Vec2 pivot, float degrees);

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Design units per pixel axis: a non-square canvas keeps 100 units on its shorter side and
  // centres the design square.
  void fill(const Shape& shape, Color color);
  // Composites premultiplied RGBA coverage (row-major, top row first) at a pixel offset.
  void stamp(const std::vector<float>& rgba, int w, int h, int left, int top, Color tint);
  // The design-space position of a pixel centre and back.
  Vec2 toDesign(float px, float py) const;
  float unitsPerPixel() const { return 1.0f / scale_; }
  float scale() const { return scale_; }
  Vec2 origin() const { return origin_; }
  // 8-bit straight-alpha RGBA, row-major, top row first.
  std::vector<std::uint8_t> rgba8() const;

 private:
  int width_, height_;
  float scale_;
  Vec2 origin_;
  std::vector<float> pixels_;  // premultiplied RGBA
};

// Writes beside the target and renames into place; false (with a line on stderr) on failure.
bool savePng(const Canvas& canvas, const std::string& path);

}  // namespace artgen
