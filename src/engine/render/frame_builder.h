#pragma once
// FrameBuilder: fills one RenderFrame from the enabled scene components, once a frame after
// the world's step (the platform's present): the environment from the first Light and
// RenderSettings, one pass per enabled camera (Camera::allCameras; the renderer runs passes
// into render textures before the screen), the draw items of every enabled renderer on an
// active object (each camera's cullingMask picks by the object's layer), then the UI
// overlay. With no camera on the screen, a black clear stands in for one. The window and
// the headless platform build the same frame; only the device differs. Stateless; main
// thread only.
namespace eng {

struct RenderFrame;
struct DrawViewer;

class FrameBuilder {
 public:
  // screenWidth/Height: the drawable size in pixels; 0 (minimised) leaves out the UI.
  static void build(RenderFrame& frame, int screenWidth, int screenHeight, bool withUi = true);
  // What billboards and line strips face this frame.
  static DrawViewer viewer();
};

}  // namespace eng
