/*
 * Test components that turn pointer callbacks into short text lines, so a test can compare a whole
 * sequence of events with a list of strings. Both recorders append to one journal, which therefore
 * shows the order of events across objects.
 */
#pragma once
// A component that takes every pointer event and writes it to a shared journal.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_events.h"

namespace uitest {

// The static inside an inline function is one object for the whole program. It outlives a single
// test, so a test must clear it before recording.
inline std::vector<std::string>& pointerJournal() {
  static std::vector<std::string> j;
  return j;
}

class PointerRecorder : public eng::Component,
                        public eng::PointerDownHandler,
                        public eng::PointerUpHandler,
                        public eng::PointerClickHandler,
                        public eng::BeginDragHandler,
                        public eng::DragHandler,
                        public eng::EndDragHandler {
 public:
  // Set to true to add the position to each line.
  bool withPositions = false;
  void onPointerDown(const eng::PointerEventData& e) override { note("down", e); }
  void onPointerUp(const eng::PointerEventData& e) override { note("up", e); }
  void onPointerClick(const eng::PointerEventData& e) override { note("click", e); }
  void onBeginDrag(const eng::PointerEventData& e) override { note("begin", e); }
  void onDrag(const eng::PointerEventData& e) override { note("drag", e); }
  void onEndDrag(const eng::PointerEventData& e) override { note("end", e); }

 private:
  // Builds lines such as "Row.down" or "Row.down@200,280". Casting to int drops the fraction of a
  // coordinate.
  void note(const char* what, const eng::PointerEventData& e) {
    std::string line = sceneObject().name() + "." + what;
    if (withPositions)
      line += "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
              std::to_string(static_cast<int>(e.position.y));
    pointerJournal().push_back(line);
  }
};

// Only clicks (a button-like target).
class ClickRecorder : public eng::Component, public eng::PointerClickHandler {
 public:
  void onPointerClick(const eng::PointerEventData&) override {
    pointerJournal().push_back(sceneObject().name() + ".click");
  }
};

}  // namespace uitest
