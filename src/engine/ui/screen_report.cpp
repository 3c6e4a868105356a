#include "engine/ui/screen_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/state_out.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

// Less than this many pixels of overlap each way is anti-aliasing, not a fault.
constexpr float kSlack = 2.0f;
// A panel this opaque hides what is under it.
constexpr float kOpaque = 0.95f;

struct Box {
  glm::vec2 lo{1e30f}, hi{-1e30f};
  bool empty() const { return !(hi.x > lo.x && hi.y > lo.y); }
  float area() const { return empty() ? 0 : (hi.x - lo.x) * (hi.y - lo.y); }
  void add(glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Box cut(const Box& o) const { return {glm::max(lo, o.lo), glm::min(hi, o.hi)}; }
  nlohmann::json json() const { return nlohmann::json::array({lo.x, lo.y, hi.x, hi.y}); }
};

Box boundsOf(const UiQuad& q) {
  Box b;
  for (const glm::vec2& c : q.corners) b.add(c);
  if (q.clipped) {
    const Box clip{{static_cast<float>(q.clip.x), static_cast<float>(q.clip.y)},
                   {static_cast<float>(q.clip.x + q.clip.width), static_cast<float>(q.clip.y + q.clip.height)}};
    b = b.cut(clip);
  }
  return b;
}

struct Drawn {
  const Graphic* graphic = nullptr;
  const Text* text = nullptr;
  Box box;
  bool opaque = false;
};

bool overlapsBeyondSlack(const Box& a, const Box& b) {
  const Box c = a.cut(b);
  return c.hi.x - c.lo.x > kSlack && c.hi.y - c.lo.y > kSlack;
}

}  // namespace

void writeScreenReport(nlohmann::json& out) {
  std::vector<Drawn> drawn;  // back to front over every root canvas
  for (Canvas* canvas : Canvas::rootCanvases()) {
    CanvasGeometry& geometry = canvas->geometry();
    geometry.update(*canvas);
    for (const CanvasGeometry::Span& span : geometry.spans()) {
      const Graphic* g = span.graphic.get();
      if (!g) continue;
      Drawn d;
      d.graphic = g;
      d.text = dynamic_cast<const Text*>(g);
      for (std::size_t i = span.begin; i < span.end; ++i) {
        const UiQuad& q = geometry.quads()[i];
        const Box b = boundsOf(q);
        if (b.empty()) continue;
        d.box.add(b.lo);
        d.box.add(b.hi);
        // Only a plain panel surely hides what is under it; a sprite may be see-through.
        if (!d.text && !q.texture && q.color.a >= kOpaque && b.area() > d.box.area() * 0.5f) d.opaque = true;
      }
      drawn.push_back(d);
    }
  }

  const Box screen{{0, 0}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
  nlohmann::json texts = nlohmann::json::array();
  nlohmann::json problems = nlohmann::json::array();
  std::vector<std::size_t> visible;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    if (!d.text || d.text->text().empty()) continue;
    nlohmann::json t;
    t["path"] = d.text->sceneObject().path();
    t["text"] = d.text->text();
    t["ink"] = d.box.empty() ? nlohmann::json() : d.box.json();
    float covered = 0;
    std::string coverer;
    if (!d.box.empty()) {
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        if (!drawn[j].opaque) continue;
        const float part = d.box.cut(drawn[j].box).area() / d.box.area();
        if (part > covered) {
          covered = part;
          coverer = drawn[j].graphic->sceneObject().path();
        }
      }
    }
    t["covered"] = covered;
    texts.push_back(t);
    if (d.box.empty() || covered >= 0.999f) continue;  // not drawn, or wholly behind a panel
    if (covered > 0.02f) {
      problems.push_back("\"" + d.text->text() + "\" (" + t["path"].get<std::string>() + ") is partly under " +
                         coverer);
    }
    if (!screen.empty() && (d.box.lo.x < -kSlack || d.box.lo.y < -kSlack || d.box.hi.x > screen.hi.x + kSlack ||
                            d.box.hi.y > screen.hi.y + kSlack)) {
      problems.push_back("\"" + d.text->text() + "\" (" + t["path"].get<std::string>() + ") is cut off at the screen's edge");
    }
    for (std::size_t k : visible) {
      if (overlapsBeyondSlack(drawn[k].box, d.box)) {
        problems.push_back("\"" + drawn[k].text->text() + "\" (" + drawn[k].text->sceneObject().path() + ") and \"" +
                           d.text->text() + "\" (" + t["path"].get<std::string>() + ") overlap");
      }
    }
    visible.push_back(i);
  }
  out["texts"] = std::move(texts);
  out["problems"] = std::move(problems);
}

FARSHOT_REGISTER(ScreenReport) { StateOut::add("screen", writeScreenReport); }

}  // namespace eng
