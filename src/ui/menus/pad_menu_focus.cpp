/*
 * Lets a gamepad move a focus over the widgets on screen and press them. step() handles one frame:
 * a direction goes through candidates() and pick() to focus(), and the A button goes to press().
 * The state is shared in gFocus, and the focused widget is changed only in focus(), which restores
 * the old widget's look before it alters the next one's.
 */
#include "ui/menus/pad_menu_focus.h"

#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycast.h"

namespace farshot {
namespace {

using eng::Input;

// restScale belongs to the widget focused now, and lastStick is the stick position at the previous
// reading.
struct Focus {
  eng::Ref<eng::Selectable> widget;
  glm::vec3 restScale{1.0f};
  int presses = 0;
  glm::vec2 lastStick{0, 0};
};
Focus gFocus;

// A widget without a RectTransform gives (-1, -1), which reachable() turns down as off the screen.
glm::vec2 centreOf(const eng::Selectable& s) {
  const auto* rt = s.sceneObject().getComponent<eng::RectTransform>();
  if (!rt) return {-1, -1};
  const eng::UiRect r = rt->pixelRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Climbs from the object that was hit, since a click may land on a child of the widget, such as
// its label.
bool isAncestorOrSelf(const eng::SceneObject* maybe, const eng::SceneObject* of) {
  for (const eng::Transform* t = &of->transform(); t; t = t->parent())
    if (&t->sceneObject() == maybe) return true;
  return false;
}

// A widget the player can reach now: shown, interactable, and what a click on its centre hits.
bool reachable(const eng::Selectable& s) {
  if (dynamic_cast<const eng::Slider*>(&s)) return false;  // the pad does not drag
  if (!s.sceneObject().activeInHierarchy() || !s.isInteractable()) return false;
  const glm::vec2 c = centreOf(s);
  if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(eng::Screen::width()) || c.y >= static_cast<float>(eng::Screen::height()))
    return false;
  const eng::SceneObject* hit = eng::raycastUi(c);
  return hit && isAncestorOrSelf(&s.sceneObject(), hit);
}

std::vector<eng::Selectable*> candidates() {
  std::vector<eng::Selectable*> out;
  eng::World* world = eng::World::currentOrNull();
  if (!world) return out;
  for (eng::Scene* scene : {&world->activeScene(), &world->persistentScene()})
    for (const auto& root : scene->roots())
      for (eng::Selectable* s : root->getComponentsInChildren<eng::Selectable>())
        if (reachable(*s)) out.push_back(s);
  return out;
}

// Larger and lit warm while focused; the widget's own look again after.
void look(eng::Selectable* s, bool focused) {
  if (!s) return;
  eng::Transform& t = s->sceneObject().transform();
  if (focused) {
    // Has to be read before the larger scale is set. There is one restScale for all widgets, so
    // the old one must be restored before the next is focused.
    gFocus.restScale = t.localScale();
    t.localScale(gFocus.restScale * PadMenuFocus::kFocusScale);
    if (eng::Graphic* g = s->targetGraphic()) g->tint(eng::Color{2.4f, 1.9f, 1.0f, 1.0f});  // above 1: the dark cards brighten
  } else {
    t.localScale(gFocus.restScale);
    s->refreshLook();
  }
}

void focus(eng::Selectable* s) {
  if (s == gFocus.widget.get()) return;
  look(gFocus.widget.get(), false);
  gFocus.widget = s;
  look(s, true);
}

// This frame's step: the D-pad's presses, or the left stick crossing the threshold.
glm::vec2 direction() {
  using B = eng::GamepadButton;
  glm::vec2 d{0, 0};
  if (Input::gamepadButtonDown(B::DPadUp)) d.y += 1;
  if (Input::gamepadButtonDown(B::DPadDown)) d.y -= 1;
  if (Input::gamepadButtonDown(B::DPadLeft)) d.x -= 1;
  if (Input::gamepadButtonDown(B::DPadRight)) d.x += 1;
  const glm::vec2 stick{Input::gamepadAxis(eng::GamepadAxis::LeftX), Input::gamepadAxis(eng::GamepadAxis::LeftY)};
  // Gives a step only in the frame in which the stick passes the threshold. If that were 0.5,
  // going from 0.3 to 0.7 gives 1, and moving on to 0.8 gives 0 until the stick has come back to
  // 0.5 or less.
  const auto crossed = [](float now, float before) {
    if (now > PadMenuFocus::kStickThreshold && before <= PadMenuFocus::kStickThreshold) return 1.0f;
    if (now < -PadMenuFocus::kStickThreshold && before >= -PadMenuFocus::kStickThreshold) return -1.0f;
    return 0.0f;
  };
  d += glm::vec2(crossed(stick.x, gFocus.lastStick.x), crossed(stick.y, gFocus.lastStick.y));
  // Stored on each call, so step() should run every frame; after a gap the next crossing is judged
  // against an old position.
  gFocus.lastStick = stick;
  return d;
}

void press(eng::Selectable& s) {
  // Counted before the kind of widget is known, so one that is no button, toggle or dropdown
  // counts too, though nothing happens to it.
  ++gFocus.presses;
  if (auto* b = dynamic_cast<eng::Button*>(&s)) {
    b->press();
  } else if (auto* t = dynamic_cast<eng::Toggle*>(&s)) {
    t->isOn(!t->isOn());
  } else if (auto* d = dynamic_cast<eng::Dropdown*>(&s)) {
    if (d->isExpanded())
      d->hide();
    else
      d->show();
  }
}

}  // namespace

// Returns the index of the best centre, or -1 if none fits. When `from` is no valid index, the
// centre nearest to origin wins and the direction plays no part.
int PadMenuFocus::pick(const std::vector<glm::vec2>& centres, int from, glm::vec2 direction, glm::vec2 origin) {
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  const bool start = from < 0 || from >= static_cast<int>(centres.size());
  // A zero direction stays zero instead of being divided by its length; from a valid start nothing
  // then lies ahead and the result is -1.
  const glm::vec2 dir = glm::length(direction) > 0 ? direction / glm::length(direction) : glm::vec2(0, 0);
  for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
    if (i == from) continue;
    float score = 0;
    if (start) {
      score = glm::length(centres[i] - origin);
    } else {
      const glm::vec2 offset = centres[i] - centres[from];
      const float ahead = glm::dot(offset, dir);
      // Drops whatever lies behind, level with the start or at most one pixel ahead.
      if (ahead <= 1.0f) continue;
      // Distance ahead plus twice the distance to the side. Moving right from (0, 0), a widget at
      // (100, 0) scores 100 and one at (50, 40) scores 50 + 80 = 130, so the straight one wins
      // although it is farther ahead.
      score = ahead + 2.0f * std::fabs(offset.x * dir.y - offset.y * dir.x);
    }
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

void PadMenuFocus::step() {
  const glm::vec2 d = direction();
  const bool a = Input::gamepadButtonDown(eng::GamepadButton::A);
  if (d == glm::vec2(0, 0) && !a) {
    // A focus that went away (its screen closed) is dropped, its look restored.
    if (eng::Selectable* s = gFocus.widget.get(); s && !reachable(*s)) focus(nullptr);
    return;
  }
  const std::vector<eng::Selectable*> all = candidates();
  // Stays -1 if the focused widget can no longer be reached, and the press then counts as a first
  // one.
  int from = -1;
  for (int i = 0; i < static_cast<int>(all.size()); ++i)
    if (all[i] == gFocus.widget.get()) from = i;
  if (d != glm::vec2(0, 0) || from < 0) {
    std::vector<glm::vec2> centres;
    for (const eng::Selectable* s : all) centres.push_back(centreOf(*s));
    const glm::vec2 middle{eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f};
    const int next = pick(centres, from, d, middle);
    // With nothing further in that direction the focus stays where it is.
    if (next >= 0) focus(all[next]);
    if (from < 0) return;  // the first press only shows where the focus is
  }
  // The focus is read again here: if a direction and A come in the same frame, the newly focused
  // widget is pressed.
  if (a && gFocus.widget.get()) press(*gFocus.widget.get());
}

// Restores the widget's look but keeps the press count. With the stick position zeroed, a stick
// still held over counts as a new step at the next reading.
void PadMenuFocus::clear() {
  focus(nullptr);
  gFocus.lastStick = {0, 0};
}

eng::Selectable* PadMenuFocus::focused() { return gFocus.widget.get(); }

// Built from the widget up to its root, each name put in front, giving for example
// /Canvas/Panel/Play; empty without a focus.
std::string PadMenuFocus::focusedPath() {
  const eng::Selectable* s = gFocus.widget.get();
  if (!s) return "";
  std::string path;
  for (const eng::Transform* t = &s->sceneObject().transform(); t; t = t->parent())
    path = "/" + t->sceneObject().name() + path;
  return path;
}

int PadMenuFocus::presses() { return gFocus.presses; }

}  // namespace farshot
