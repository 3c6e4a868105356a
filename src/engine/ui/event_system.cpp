/*
 * Turns the polled pointer state into press, drag, release and click calls on UI handlers.
 * process() picks the steps for a frame: pointerPress() raycasts and stores the objects that take
 * the press, click and drag, pointerMove() starts and feeds a drag, and pointerRelease() sends the
 * closing events and clears everything through cancel(). held_ marks that a press is in progress.
 * Enabled systems sit in a shared registry that current() searches in order, while tap() sends a
 * press, release and click to a given object without touching the stored press.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_runtime.h"

namespace eng {
namespace {

std::vector<Ref<EventSystem>>& registry() {
  static std::vector<Ref<EventSystem>> list;
  return list;
}

}  // namespace

EventSystem* EventSystem::current() {
  for (const Ref<EventSystem>& r : registry())
    if (EventSystem* e = r.get(); e && e->isActiveAndEnabled()) return e;
  return nullptr;
}

bool EventSystem::isPointerOverUI() { return isPointerOverUI(Input::pointerPosition()); }
bool EventSystem::isPointerOverUI(glm::vec2 screen) { return raycastUi(screen) != nullptr; }

void EventSystem::onCreate() { UiRuntime::attach(); }

void EventSystem::onEnable() { registry().push_back(Ref<EventSystem>(this)); }

void EventSystem::onDisable() {
  cancel();
  auto& list = registry();
  // Also drops entries whose system no longer exists, so the registry does not collect dead
  // handles.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const Ref<EventSystem>& r) { return !r || r.get() == this; }),
             list.end());
}

// The delta is taken from lastPosition_, so an event must be built before lastPosition_ moves on
// to the new point.
PointerEventData EventSystem::eventAt(glm::vec2 pos) const {
  PointerEventData e;
  e.position = pos;
  e.pressPosition = pressPosition_;
  e.delta = pos - lastPosition_;
  e.dragging = dragging_;
  e.hitObject = hit_;
  e.pressObject = press_;
  return e;
}

void EventSystem::process() {
  const bool down = Input::pointerDown();
  const bool up = Input::pointerUp();
  const bool heldNow = Input::pointerHeld();
  const glm::vec2 pos = Input::pointerPosition();
  // Edges survive a whole frame, so a press and a release can both arrive at once; held_
  // tells whether the release ends the press we already had.
  if (up && held_) pointerRelease(pos);
  // An older press has been ended by now. Down and up with the pointer still held means release
  // then press, so the new press stays open; with the pointer not held it was a whole tap within
  // one frame and is released at once.
  if (down) {
    pointerPress(pos);
    if (up && !heldNow) pointerRelease(pos);
  } else if (held_ && heldNow) {
    pointerMove(pos);
  }
  if (held_ && !heldNow) pointerRelease(pos);  // released without an edge (focus lost)
}

void EventSystem::pointerPress(glm::vec2 pos) {
  held_ = true;
  dragging_ = false;
  clickAllowed_ = true;
  pressPosition_ = lastPosition_ = pos;
  SceneObject* hit = raycastUi(pos);
  hit_ = hit;
  // The three handlers are looked up separately because they may sit on different objects: for a
  // button in a scrolling list, the click can belong to the button and the drag to the list.
  // press_ falls back to the click object so that pointer up still has a receiver.
  SceneObject* downObject = findHandlerObject<PointerDownHandler>(hit);
  SceneObject* clickObject = findHandlerObject<PointerClickHandler>(hit);
  press_ = downObject ? downObject : clickObject;
  click_ = clickObject;
  drag_ = findHandlerObject<DragHandler>(hit);
  const PointerEventData e = eventAt(pos);
  sendToHandlers<PointerDownHandler>(downObject, [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void EventSystem::pointerMove(glm::vec2 pos) {
  if (!held_) return;
  SceneObject* drag = drag_.get();
  // Distance is measured from the press point, not from the last frame: with the default threshold
  // of 10, three moves of 4 pixels in one direction start the drag on the third, at 12.
  if (drag && !dragging_ && glm::distance(pos, pressPosition_) >= dragThreshold_) {
    dragging_ = true;
    // Dragging a list that holds a button must not also press the button.
    if (click_.get() != drag) clickAllowed_ = false;
    const PointerEventData e = eventAt(pos);
    sendToHandlers<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
  }
  // Read again because onBeginDrag may have destroyed the object or disabled this system, which
  // clears drag_ and dragging_.
  drag = drag_.get();
  if (dragging_ && drag && pos != lastPosition_) {
    hit_ = raycastUi(pos);
    const PointerEventData e = eventAt(pos);
    sendToHandlers<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(e); });
  }
  lastPosition_ = pos;
}

void EventSystem::pointerRelease(glm::vec2 pos) {
  // Handles the last stretch of movement first, so a jump in the release frame can still begin a
  // drag and rule out the click.
  pointerMove(pos);
  SceneObject* hit = raycastUi(pos);
  hit_ = hit;
  const PointerEventData e = eventAt(pos);
  sendToHandlers<PointerUpHandler>(press_.get(), [&](PointerUpHandler& h) { h.onPointerUp(e); });
  // Fetched only after pointer up has run, since that handler may have destroyed the click object.
  SceneObject* clickObject = click_.get();
  if (clickAllowed_ && clickObject && findHandlerObject<PointerClickHandler>(hit) == clickObject)
    sendToHandlers<PointerClickHandler>(clickObject, [&](PointerClickHandler& h) { h.onPointerClick(e); });
  if (dragging_) sendToHandlers<EndDragHandler>(drag_.get(), [&](EndDragHandler& h) { h.onEndDrag(e); });
  // Comes last because the sends above read press_, click_ and drag_.
  cancel();
}

void EventSystem::cancel() {
  held_ = false;
  dragging_ = false;
  clickAllowed_ = false;
  hit_ = nullptr;
  press_ = nullptr;
  click_ = nullptr;
  drag_ = nullptr;
}

void EventSystem::tap(SceneObject& object, glm::vec2 screen) {
  // A handler may destroy the object, so this handle is checked before each further step. The
  // click handler is searched for again below, as the raw pointer found earlier may no longer be
  // valid.
  Ref<SceneObject> target(object);
  PointerEventData e;
  e.position = e.pressPosition = screen;
  e.hitObject = target;
  SceneObject* downObject = findHandlerObject<PointerDownHandler>(&object);
  SceneObject* clickObject = findHandlerObject<PointerClickHandler>(&object);
  e.pressObject = downObject ? downObject : clickObject;
  sendToHandlers<PointerDownHandler>(downObject, [&](PointerDownHandler& h) { h.onPointerDown(e); });
  if (!target) return;
  sendToHandlers<PointerUpHandler>(e.pressObject.get(), [&](PointerUpHandler& h) { h.onPointerUp(e); });
  if (!target) return;
  sendToHandlers<PointerClickHandler>(findHandlerObject<PointerClickHandler>(&object),
                                      [&](PointerClickHandler& h) { h.onPointerClick(e); });
}

void EventSystem::sendTap(SceneObject& object, glm::vec2 screen) { tap(object, screen); }

void EventSystem::registerType() {
  registerComponent<EventSystem>("EventSystem").field("dragThreshold", &EventSystem::dragThreshold_);
}

FARSHOT_REGISTER(EventSystem) { EventSystem::registerType(); }

}  // namespace eng
