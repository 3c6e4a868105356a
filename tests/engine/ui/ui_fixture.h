/*
 * Gives UI tests a world on a screen of known size, builders for widget trees and pointer calls
 * that each advance the world by one frame. A test builds a canvas, hangs children on it and then
 * drives frames. The pointer calls share one frame function, which opens the input frame, feeds
 * the event and then steps the world, so the step sees that event. Screen and input are static
 * state, so they are reset both before and after each test.
 */
#pragma once
// A world with a 1920 x 1080 screen and helpers to build UI trees and drive the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_stats.h"

namespace eng {
// Has to be in the namespace of UiRect, because GoogleTest finds PrintTo by argument-dependent
// lookup.
inline void PrintTo(const UiRect& r, std::ostream* os) {
  *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}
}  // namespace eng

namespace uitest {

// Tests fill this by position as well as by name, so the order of the fields matters. The defaults
// centre a 100 x 100 box in its parent.
struct Place {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0, 0};
  glm::vec2 size{100, 100};
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    eng::Screen::reset();
    eng::Screen::setResolution(1920, 1080);
    eng::Input::reset();
  }
  ~UiFixture() override {
    eng::Input::reset();
    eng::Screen::reset();
  }

  eng::SceneObject& makeCanvas(const std::string& name = "Canvas", bool scaler = true, int sortingOrder = 0) {
    eng::SceneObject& o = world.createObject(name);
    o.layer(5);
    o.addComponent<eng::RectTransform>();
    if (scaler) o.addComponent<eng::CanvasScaler>();
    o.addComponent<eng::Canvas>().sortingOrder(sortingOrder);
    return o;
  }

  eng::SceneObject& makeEventSystem() {
    eng::SceneObject& o = world.createObject("EventSystem");
    o.addComponent<eng::EventSystem>();
    return o;
  }

  // The object must already have a RectTransform, as the result is dereferenced unchecked.
  static eng::RectTransform& rt(eng::SceneObject& o) { return *o.getComponent<eng::RectTransform>(); }

  static eng::SceneObject& ui(eng::SceneObject& parent, const std::string& name, const Place& p = {}) {
    eng::SceneObject& o = parent.createChild(name);
    auto& r = o.addComponent<eng::RectTransform>();
    r.anchors(p.anchorMin, p.anchorMax);
    r.pivot(p.pivot);
    r.sizeDelta(p.size);
    r.anchoredPosition(p.position);
    return o;
  }

  // One frame with this frame's pointer events fed first, as the app's input hook does.
  void frame(const std::function<void()>& feed = {}) {
    eng::Input::beginFrame();
    if (feed) feed();
    world.step(1.0 / 60.0);
  }
  void press(float x, float y) {
    frame([&] { eng::Input::injectPress(x, y); });
  }
  void move(float x, float y) {
    frame([&] { eng::Input::injectMove(x, y); });
  }
  void release(float x, float y) {
    frame([&] { eng::Input::injectRelease(x, y); });
  }

  eng::World world;
};

}  // namespace uitest
