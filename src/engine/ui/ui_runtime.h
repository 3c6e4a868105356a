#pragma once
// UiRuntime: puts the UI into the world's frame. Attached to the current world the first
// time a Canvas or EventSystem is created in it (the app may call attach() itself at
// start-up); its hooks are added after the app's own input hook, so they run after Input
// has been fed:
//   input phase:  canvases follow a new screen size, then the current EventSystem routes
//                 the pointer (handlers run before any update of the frame);
//   render phase: dirty layouts run and every rectangle is synced (after the frame's
//                 updates, late updates and scene load), ready for the draw list.
// The renderer asks for the quads with collectUiDrawList(); nothing is generated in a
// run that never asks (headless), but every rectangle still lays out.
namespace eng {

class World;
struct UiDrawList;

class UiRuntime {
 public:
  // Once per world; later calls for the same world do nothing.
  static void attach();
  static void attach(World& world);
  static void inputPhase();
  static void renderPhase();
};

// Appends every canvas's quads, back to front, in screen pixels (origin bottom-left).
// Canvases whose content did not change reuse last frame's quads (see UiStats).
void collectUiDrawList(UiDrawList& out);

}  // namespace eng
