#pragma once
// RectTransform: the rectangle of a UI object, placed inside its parent's rectangle.
// Lives on every UI object next to its Transform (added by whoever builds the object;
// scene files list it like any component). Owned by the object.
//
// Placement, all in the parent's local units (canvas units below a canvas):
//   the anchors pick two points of the parent's rectangle (0..1 on each axis); the
//   object's rectangle spans them plus sizeDelta, and its pivot sits at the anchors'
//   reference point (their span, weighted by the pivot) plus anchoredPosition.
// The Transform's local x and y follow the pivot: the rectangle writes them whenever it
// is synced (setters, queries, the canvas pass each frame). A direct move of the
// Transform (a drag panel, a tween) is taken into anchoredPosition at the next sync, so
// either way of moving a UI object works. Rotation, scale and z stay the Transform's.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class Canvas;

enum class RectEdge { Left, Right, Bottom, Top };

// What a layout group has taken over on a child (shown by the inspector; recorded by
// LayoutGroup::drive).
enum DrivenProperties : std::uint32_t {
  kDrivenNone = 0,
  kDrivenAnchoredPositionX = 1u << 0,
  kDrivenAnchoredPositionY = 1u << 1,
  kDrivenAnchorMinX = 1u << 2,
  kDrivenAnchorMinY = 1u << 3,
  kDrivenAnchorMaxX = 1u << 4,
  kDrivenAnchorMaxY = 1u << 5,
  kDrivenSizeDeltaX = 1u << 6,
  kDrivenSizeDeltaY = 1u << 7,
  kDrivenPivotX = 1u << 8,
  kDrivenPivotY = 1u << 9,
  kDrivenAnchors = kDrivenAnchorMinX | kDrivenAnchorMinY | kDrivenAnchorMaxX | kDrivenAnchorMaxY,
  kDrivenAnchoredPosition = kDrivenAnchoredPositionX | kDrivenAnchoredPositionY,
  kDrivenSizeDelta = kDrivenSizeDeltaX | kDrivenSizeDeltaY,
};

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  void anchorMin(glm::vec2 v);
  glm::vec2 anchorMax() const { return anchorMax_; }
  void anchorMax(glm::vec2 v);
  void anchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }
  void pivot(glm::vec2 v);
  glm::vec2 anchoredPosition() const;
  void anchoredPosition(glm::vec2 v);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void sizeDelta(glm::vec2 v);

  // The rectangle in this object's own local units, relative to its pivot.
  UiRect rect() const;
  glm::vec2 size() const { return rect().size(); }
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  // Makes the rectangle this size along one axis (or both) with the current anchors.
  void setSizeAlongAxis(int axis, float size);
  void size(glm::vec2 s);
  // Anchors both ends of one axis to a parent edge, `inset` in from it, `size` long.
  void placeFromParentEdge(RectEdge edge, float inset, float size);

  // This object's placement in screen pixels: the local placements from the root canvas
  // down. A root canvas below a 3D object (a rig carrying its own controls) ignores that
  // object, so the UI stays fixed to the screen however the object turns. Outside any
  // canvas, the world placement.
  glm::mat4 screenMatrix() const;
  // The four corners in screen pixels (world units below a canvas): bottom-left,
  // bottom-right, top-right, top-left.
  std::array<glm::vec2, 4> worldCorners() const;
  // The pixel bounds of the corners (screen pixels, origin bottom-left).
  UiRect pixelRect() const;
  // The bounds in the root canvas's units (its bottom-left is 0, 0).
  UiRect canvasRect() const;
  // A screen point in this rectangle's local units; false when the object's placement
  // cannot be inverted (a zero scale).
  bool screenToLocal(glm::vec2 screen, glm::vec2& local) const;
  bool containsScreenPoint(glm::vec2 screen) const;

  // The rectangle this would have inside a parent rectangle (one pass down a tree
  // computes each level once instead of walking up from every node).
  UiRect rectWithin(const UiRect& parentRect) const;
  // The parent's rectangle when the parent is a UI object, else an empty one at 0, 0.
  UiRect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Writes the pivot's place into the Transform (after taking in a direct move). The
  // query functions above do this for the whole parent chain.
  void sync() const;
  void syncWithParent(const UiRect& parentRect) const;

  std::uint32_t drivenProperties() const { return driven_; }
  const Ref<Component>& drivenBy() const { return drivenBy_; }
  void setDriven(Component* by, std::uint32_t properties);

  static void registerType();

 private:
  friend class Canvas;
  UiRect computeRect(const UiRect& parentRect) const;
  glm::vec2 anchorReference(const UiRect& parentRect) const;
  void adoptDirectMove() const;
  void syncChain() const;
  void touch();

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  mutable glm::vec2 anchoredPosition_{0, 0};
  glm::vec2 sizeDelta_{100, 100};

  // The local x, y this rectangle last wrote into the Transform.
  mutable glm::vec2 written_{0, 0};
  mutable bool hasWritten_ = false;
  // The canvas on this object keeps its own rectangle in step with the screen.
  Ref<Canvas> canvas_;
  std::uint32_t driven_ = kDrivenNone;
  Ref<Component> drivenBy_;
};

}  // namespace eng
