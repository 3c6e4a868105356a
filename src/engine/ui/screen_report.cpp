#include "engine/ui/screen_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/state_out.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

// Less than this many pixels of overlap each way is anti-aliasing, not a fault.
constexpr float kSlack = 2.0f;
// A panel this opaque hides what is under it; a quad this faint is not seen at all.
constexpr float kOpaque = 0.95f;
constexpr float kUnseen = 0.05f;
constexpr float kDims = 0.5f;
// A finger needs a target at least this big; measured at a phone's density: a 6.7-inch
// 2400 x 1080 screen (393 pixels per inch) showing the 1080-unit canvas at scale 1, so one
// canvas unit is 25.4 / 393 mm.
constexpr float kMinTouchMm = 7.0f;
constexpr float kMmPerCanvasUnit = 25.4f / 393.0f;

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
  bool seen = false;  // any quad with a colour one can see
  bool dims = false;  // a plain panel that at least half hides what is under it
  float canvasScale = 1;
};

// Below this contrast ratio (1 to 21, as the web's accessibility rules count it) a text is
// hard to read; 3 is their floor for large type, so this flags only the plainly unreadable.
constexpr float kMinContrast = 2.0f;

float luminance(Rgba8 p) {
  auto lin = [](std::uint8_t v) {
    const float c = static_cast<float>(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(p.r) + 0.7152f * lin(p.g) + 0.0722f * lin(p.b);
}

// How far the text's ink stands out from its surroundings in the captured picture: the
// background is the median of a ring just outside the ink box, the ink the pixel inside it that
// differs most from that background. 0 when the box lies off the picture. An outlined text
// reads by its fill against its own outline, whatever lies behind: it counts the lightest
// against the darkest pixel of its box too.
float measuredContrast(const TextureData& picture, const Box& ink, bool outlined) {
  const int x0 = static_cast<int>(std::floor(ink.lo.x)), y0 = static_cast<int>(std::floor(ink.lo.y));
  const int x1 = static_cast<int>(std::ceil(ink.hi.x)), y1 = static_cast<int>(std::ceil(ink.hi.y));
  if (x1 <= 0 || y1 <= 0 || x0 >= picture.width() || y0 >= picture.height()) return 0;
  std::vector<float> ring;
  auto sample = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height()) ring.push_back(luminance(picture.pixel(x, y)));
  };
  constexpr int kGap = 3;
  for (int x = x0 - kGap; x <= x1 + kGap; ++x) {
    sample(x, y0 - kGap);
    sample(x, y1 + kGap);
  }
  for (int y = y0 - kGap; y <= y1 + kGap; ++y) {
    sample(x0 - kGap, y);
    sample(x1 + kGap, y);
  }
  if (ring.empty()) return 0;
  std::nth_element(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(ring.size() / 2), ring.end());
  const float back = ring[ring.size() / 2];
  float inkLum = back, lightest = 0, darkest = 1;
  for (int y = std::max(y0, 0); y < std::min(y1, picture.height()); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, picture.width()); ++x) {
      const float l = luminance(picture.pixel(x, y));
      if (std::abs(l - back) > std::abs(inkLum - back)) inkLum = l;
      lightest = std::max(lightest, l);
      darkest = std::min(darkest, l);
    }
  }
  const float against = (std::max(back, inkLum) + 0.05f) / (std::min(back, inkLum) + 0.05f);
  return outlined && lightest >= darkest ? std::max(against, (lightest + 0.05f) / (darkest + 0.05f)) : against;
}

const char* kindOf(const Graphic& g) {
  if (dynamic_cast<const Text*>(&g)) return "text";
  if (dynamic_cast<const Image*>(&g)) return "image";
  return "graphic";
}

// The picture an image shows was never found: the library's magenta stand-in.
bool showsMissingPicture(const Graphic& g) {
  const auto* image = dynamic_cast<const Image*>(&g);
  const Sprite* sprite = image ? image->sprite().get() : nullptr;
  return sprite && sprite->texture() == missingTexture();
}

bool inside(const Box& inner, const Box& outer) {
  return inner.lo.x >= outer.lo.x - kSlack && inner.lo.y >= outer.lo.y - kSlack && inner.hi.x <= outer.hi.x + kSlack &&
         inner.hi.y <= outer.hi.y + kSlack;
}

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
      d.canvasScale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
      d.text = dynamic_cast<const Text*>(g);
      for (std::size_t i = span.begin; i < span.end; ++i) {
        const UiQuad& q = geometry.quads()[i];
        const Box b = boundsOf(q);
        // A border or a soft shadow neither hides nor widens what its graphic covers.
        if (b.empty() || q.decoration()) continue;
        d.box.add(b.lo);
        d.box.add(b.hi);
        // Only a plain panel surely hides what is under it; a sprite may be see-through.
        const bool plain = !q.texture;
        if (!d.text && plain && q.color.a >= kOpaque && b.area() > d.box.area() * 0.5f) d.opaque = true;
        d.seen = d.seen || q.color.a > kUnseen;
        if (!d.text && plain && q.color.a >= kDims && b.area() > d.box.area() * 0.5f) d.dims = true;
      }
      drawn.push_back(d);
    }
  }

  // Every graphic one can see, and the box each text is drawn on: the nearest image above it
  // that is drawn (a button, a row, a card).
  nlohmann::json graphics = nlohmann::json::array();
  std::vector<const Drawn*> byGraphic;
  for (const Drawn& d : drawn) {
    if (!d.seen || d.box.empty()) continue;
    nlohmann::json g{{"path", d.graphic->sceneObject().path()}, {"kind", kindOf(*d.graphic)}, {"rect", d.box.json()}};
    if (d.text) g["text"] = d.text->shownText();
    if (const auto* image = dynamic_cast<const Image*>(d.graphic); image && image->sprite())
      g["sprite"] = image->sprite()->name();
    graphics.push_back(std::move(g));
    byGraphic.push_back(&d);
  }
  auto backingOf = [&](const Drawn& t) -> const Drawn* {
    for (const Transform* p = t.graphic->transform().parent(); p; p = p->parent())
      for (const Drawn* d : byGraphic)
        if (&d->graphic->sceneObject() == &p->sceneObject() && !d->text) return d;
    return nullptr;
  };

  // Only a window run that saved this frame's picture can tell how a text looks.
  const TextureData* picture = ScreenCapture::of(Time::frameCount());
  const Box screen{{0, 0}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
  nlohmann::json texts = nlohmann::json::array();
  nlohmann::json problems = nlohmann::json::array();
  std::vector<std::size_t> visible;
  for (const Drawn* d : byGraphic)
    if (showsMissingPicture(*d->graphic))
      problems.push_back(d->graphic->sceneObject().path() + " shows a missing picture (" +
                         dynamic_cast<const Image*>(d->graphic)->sprite()->name() + ")");
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    if (!d.text || d.text->shownText().empty() || (!d.seen && !d.box.empty())) continue;
    nlohmann::json t;
    t["path"] = d.text->sceneObject().path();
    t["text"] = d.text->shownText();
    t["ink"] = d.box.empty() ? nlohmann::json() : d.box.json();
    float covered = 0;
    std::string coverer;
    bool scrimmed = false;  // wholly under a dimming panel drawn later: the screen behind a modal
    if (!d.box.empty()) {
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        if (drawn[j].dims && d.box.cut(drawn[j].box).area() >= d.box.area() * 0.999f) scrimmed = true;
        if (!drawn[j].opaque) continue;
        const float part = d.box.cut(drawn[j].box).area() / d.box.area();
        if (part > covered) {
          covered = part;
          coverer = drawn[j].graphic->sceneObject().path();
        }
      }
    }
    t["covered"] = covered;
    t["behindModal"] = scrimmed;
    texts.push_back(t);
    // Not drawn, wholly behind a panel, or dimmed on purpose behind a modal screen.
    if (d.box.empty() || covered >= 0.999f || scrimmed) continue;
    if (picture) {
      bool outlined = false;
      for (const Shadow* sh : d.text->sceneObject().getComponents<Shadow>())
        outlined = outlined || (sh->isActiveAndEnabled() && sh->outline());
      const float contrast = measuredContrast(*picture, d.box, outlined);
      texts.back()["contrast"] = contrast;
      if (contrast > 0 && contrast < kMinContrast) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.1f", contrast);
        problems.push_back("\"" + d.text->shownText() + "\" (" + t["path"].get<std::string>() +
                           ") is hard to read: contrast " + ratio + ":1");
      }
    }
    if (covered > 0.02f) {
      problems.push_back("\"" + d.text->shownText() + "\" (" + t["path"].get<std::string>() + ") is partly under " +
                         coverer);
    }
    if (!screen.empty() && (d.box.lo.x < -kSlack || d.box.lo.y < -kSlack || d.box.hi.x > screen.hi.x + kSlack ||
                            d.box.hi.y > screen.hi.y + kSlack)) {
      problems.push_back("\"" + d.text->shownText() + "\" (" + t["path"].get<std::string>() + ") is cut off at the screen's edge");
    }
    if (const Drawn* back = backingOf(d); back && !inside(d.box, back->box)) {
      problems.push_back("\"" + d.text->shownText() + "\" (" + t["path"].get<std::string>() + ") leaves " +
                         back->graphic->sceneObject().path());
    }
    for (std::size_t k : visible) {
      if (overlapsBeyondSlack(drawn[k].box, d.box)) {
        problems.push_back("\"" + drawn[k].text->shownText() + "\" (" + drawn[k].text->sceneObject().path() + ") and \"" +
                           d.text->shownText() + "\" (" + t["path"].get<std::string>() + ") overlap");
      }
    }
    visible.push_back(i);
  }
  out["texts"] = std::move(texts);
  out["graphics"] = std::move(graphics);

  // Every control one can press, by the graphic that takes the finger, with its size on a phone.
  nlohmann::json targets = nlohmann::json::array();
  for (const Drawn* d : byGraphic) {
    const Selectable* control = d->graphic->sceneObject().getComponent<Selectable>();
    if (!control || !control->isActiveAndEnabled() || !control->interactable() || !d->graphic->raycastTarget())
      continue;
    const glm::vec2 mm = (d->box.hi - d->box.lo) / d->canvasScale * kMmPerCanvasUnit;
    const std::string path = d->graphic->sceneObject().path();
    targets.push_back({{"path", path}, {"rect", d->box.json()}, {"mm", {mm.x, mm.y}}});
    if (std::min(mm.x, mm.y) + 0.05f < kMinTouchMm) {
      char size[48];
      std::snprintf(size, sizeof size, "%.1f x %.1f mm", static_cast<double>(mm.x), static_cast<double>(mm.y));
      out["smallTargets"].push_back(path + " is " + size + " on a phone, under the 7 mm a finger needs");
    }
  }
  out["targets"] = std::move(targets);
  out["problems"] = std::move(problems);
}

FARSHOT_REGISTER(ScreenReport) { StateOut::add("screen", writeScreenReport); }

}  // namespace eng
