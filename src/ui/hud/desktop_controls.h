#pragma once
// DesktopControls: the mouse-and-keyboard scheme beside the rules' touch and button schemes, for
// a player at a desktop. In that scheme (profile/key_bindings.h has the bindings and defaults):
//   Aim held (right button, E)   raise the scope; while held the pointer is captured and the
//                                mouse's relative motion turns the view; letting go lowers it
//   Fire (left button, Space)    fire; a mouse button only while aiming (and off the UI)
//   wheel, Zoom in/out keys      while aiming, zoom between the scope's view and the rig's maxZoom
//   Pause (Esc, P)               as Esc below
//   booster keys (1, 2, 3)       press the HUD's booster buttons
// In every scheme Esc closes the settings panel; in a level it pauses, or continues if paused;
// and from a game controller: the left trigger held aims, the right trigger or A fires, the right
// stick turns (dead zone and a squared response), the shoulder buttons zoom, B or Start is Esc;
// and the window losing the focus or being minimised pauses a level through its own pause screen
// (time scale 0); only the player continues. The turn rate scales with the tangent of the field
// of view, so the reticle crosses the same share of the view per hand movement at any zoom.
// Class-wide; installed once by the game's start hook, it runs in the input phase of every frame,
// after the window and the script have fed Input and before any component updates.
#include <glm/vec2.hpp>

#include "engine/input/key.h"

namespace eng {
class World;
}

namespace farshot {

struct MouseSettings;

class DesktopControls {
 public:
  // Degrees per pixel of mouse motion at sensitivity 1 and the rig's standard field of view.
  static constexpr float kDegreesPerPixel = 0.1f;
  // A stick at full tilt turns like this many pixels of mouse motion per second (game time).
  static constexpr float kStickPixelsPerSecond = 600.0f;
  static constexpr float kStickDeadZone = 0.15f;
  // One wheel notch narrows the field of view by this factor (widens by its inverse).
  static constexpr float kWheelZoomStep = 0.85f;

  static void install(eng::World& world);
  // One frame of the controls (the input-phase hook).
  static void step();

  // The view's turn (yaw, pitch; degrees) for a mouse motion in pixels (y up) at a field of view.
  static glm::vec2 turnFor(glm::vec2 motion, float fieldOfView, float standardField, bool throughScope,
                           const MouseSettings& settings);
  // A stick's tilt after the dead zone and the response curve, length 0..1.
  static glm::vec2 stickResponse(glm::vec2 stick);
  // The field of view after `notches` of the wheel, kept in [narrowest, widest].
  static float zoomFor(float fieldOfView, float notches, float narrowest, float widest);
};

}  // namespace farshot
