#pragma once
// An axis-aligned rectangle in UI units (canvas units or pixels, said by whoever hands it
// out): x, y is the bottom-left corner, y up. A plain value.
#include <glm/glm.hpp>

namespace eng {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr UiRect() = default;
  constexpr UiRect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
  static UiRect fromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Edges count as inside, so a point on a shared border hits both neighbours' test and
  // the top-most one wins.
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }

  friend constexpr bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace eng
