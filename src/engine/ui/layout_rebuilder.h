#pragma once
// LayoutRebuilder: runs the layout groups of a canvas, and keeps every rectangle of it in
// step with its parent (UiRuntime calls run() once per frame for each root canvas).
//
// Layout runs only when something asked for it (markDirty) or when a group's own
// rectangle or its set of active children changed since its last run. A run is four
// sweeps over the canvas's tree, in this order:
//   1. measureHorizontal on every LayoutElement, children before parents;
//   2. arrangeHorizontal on every group, parents before children (widths are now set);
//   3. measureVertical, children before parents (a text knows its width before its height);
//   4. arrangeVertical, parents before children.
// Marking dirty during a run is ignored: the run is already putting things in place.
#include "engine/core/scene_object.h"

namespace eng {

class Canvas;

class LayoutRebuilder {
 public:
  // Something changed a size that layout groups read.
  static void markDirty();
  // The same, but only when `object` is laid out by a group on its parent.
  static void markDirty(const SceneObject& object);
  static bool dirty();
  // Called once every root canvas has run.
  static void clearDirty();
  static bool running();

  static void run(Canvas& canvas, bool force = false);
  // Runs the layout of the canvas above `object` now (code that fills a grid and reads
  // the children's places in the same frame).
  static void forceRebuild(const SceneObject& object);
};

}  // namespace eng
