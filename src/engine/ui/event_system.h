#pragma once
// EventSystem: routes the primary pointer to the UI. Put one in a scene (the first
// enabled one is current); the UI runtime runs it in the input phase of every frame,
// after the app has fed Input, so game updates in the same frame already see the
// results (a button's onClick has run, isPointerOverUI() answers for this frame).
//
// Each frame: a press goes to the top-most raycast target under the pointer (pointer
// down to its handler); moving past dragThreshold pixels begins a drag on the first
// drag handler up from it, then drag events follow each move; the release sends pointer
// up to the press's handler, click when released over the same click handler (a drag
// taken by another object cancels the click), then end drag. Handlers: pointer_events.h.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class SceneObject;

class EventSystem final : public Component {
 public:
  // The first enabled event system, or null.
  static EventSystem* current();

  // Whether the pointer is over a UI raycast target now (works without an EventSystem).
  static bool isPointerOverUI();
  static bool isPointerOverUI(glm::vec2 screen);

  float dragThreshold() const { return dragThreshold_; }
  void dragThreshold(float pixels) { dragThreshold_ = pixels; }

  // One frame of routing from Input's state (the runtime calls it).
  void process();
  // The press, release and click an actual tap on `object` would send (the "click"
  // script step). The object's own handlers and its parents' get them.
  void sendTap(SceneObject& object, glm::vec2 screen);
  // Sends the tap without an EventSystem component (scripts in scenes without one).
  static void tap(SceneObject& object, glm::vec2 screen);

  // What the current press went to (absent between presses).
  SceneObject* pressObject() const { return press_.get(); }
  SceneObject* dragObject() const { return dragging_ ? drag_.get() : nullptr; }
  bool dragging() const { return dragging_; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void registerType();

 private:
  void pointerPress(glm::vec2 pos);
  void pointerMove(glm::vec2 pos);
  void pointerRelease(glm::vec2 pos);
  void cancel();
  PointerEventData eventAt(glm::vec2 pos) const;

  float dragThreshold_ = 10;
  bool held_ = false;
  bool dragging_ = false;
  bool clickAllowed_ = false;
  glm::vec2 pressPosition_{0};
  glm::vec2 lastPosition_{0};
  Ref<SceneObject> hit_;
  Ref<SceneObject> press_;  // the pointer-down handler's object (or the hit)
  Ref<SceneObject> click_;  // the click handler's object
  Ref<SceneObject> drag_;   // the drag handler's object
};

}  // namespace eng
