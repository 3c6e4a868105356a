#pragma once
// Pointer events the EventSystem sends to UI objects, and the handler interfaces a
// component implements to receive them. The event system finds, for each event, the
// first object from the one under the pointer up through its parents that has an
// enabled component implementing the handler, and calls every such component on that
// object in component order. Positions are screen pixels, origin bottom-left.
//
// Order for one press: pointer down (press) -> begin drag (once the pointer moved past
// the drag threshold) -> drag (every frame the pointer moves) -> pointer up -> click
// (released over the object that took the press, and no other object took a drag of
// it) -> end drag. The event is only valid during the call.
#include <glm/glm.hpp>

#include "engine/core/handle.h"

namespace eng {

class SceneObject;

struct PointerEventData {
  glm::vec2 position{0};       // now
  glm::vec2 pressPosition{0};  // where the press began
  glm::vec2 delta{0};          // since the previous event of this press
  bool dragging = false;
  Ref<SceneObject> hitObject;    // what the pointer is over now (may be absent)
  Ref<SceneObject> pressObject;  // what took the press (may be absent)
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEventData& event) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(const PointerEventData& event) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(const PointerEventData& event) = 0;
};

}  // namespace eng
