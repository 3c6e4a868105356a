#pragma once
// Canvas: the root of a UI tree drawn over the whole screen. Its RectTransform always
// covers the screen: the canvas places it each time it is read, from Screen's size and
// the CanvasScaler on the same object (none: one unit per pixel), and keeps its
// Transform at the screen's centre scaled by the scale factor, so world units below a
// canvas are screen pixels (origin bottom-left, as input reports the pointer).
//
// Order on screen: canvases by sortingOrder (higher on top, ties in the order they were
// enabled); inside one canvas, depth first: a parent before its children, earlier
// siblings before later ones. A Canvas below another canvas is an ordinary rectangle of
// the outer one, drawn with it and hidden with it (switching the outer canvas off hides
// the whole tree). Owned by its object. A root canvas is screen space wherever it sits: one
// below a 3D object (a rig's controls) ignores that object's placement.
//
// Frame work (UiRuntime drives it): refreshAll() in the input phase picks up a new
// screen size, updateAll() after the frame's updates runs dirty layouts and syncs every
// rectangle; the draw list is built on demand (renderer) and only when something changed.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class RectTransform;
class CanvasGeometry;
struct UiDrawList;

class Canvas final : public Component {
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder() const { return sortingOrder_; }
  void sortingOrder(int order) { sortingOrder_ = order; }

  // Pixels per canvas unit (1 below another canvas: see the outer one).
  float scaleFactor() const;
  // Size in canvas units; zero while the screen has no area.
  glm::vec2 size() const;
  bool isRootCanvas() const;
  // The root canvas above (or at) an object, or null.
  static Canvas* rootCanvasOf(const SceneObject& object);
  RectTransform* rectTransform() const;

  // Re-places the canvas rectangle when the screen or the scaler changed. Cheap; called
  // by every read of the rectangle.
  void refreshFromScreen();

  // The enabled root canvases, back to front.
  static std::vector<Canvas*> rootCanvases();
  static void refreshAll();
  static void updateAll();
  // Appends every root canvas's quads, back to front, rebuilding only canvases whose
  // content changed since the last call.
  static void collectDrawLists(UiDrawList& out);
  CanvasGeometry& geometry();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  static void registerType();

 private:
  int sortingOrder_ = 0;
  std::uint64_t enableOrder_ = 0;
  float scale_ = 1;
  glm::vec2 size_{0, 0};
  std::unique_ptr<CanvasGeometry> geometry_;
  bool reportedNoRect_ = false;
  static inline std::uint64_t updatedFrame_ = ~0ull;
};

}  // namespace eng
