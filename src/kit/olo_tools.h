#pragma once
// Olo_Tools: stateless helpers — a clock text for a count of seconds, putting a subtree
// on one render layer, the camera that draws an object, and the corners of a view at a
// distance.
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/scene_object.h"

namespace eng {
class Camera;
}

namespace farshot {

class Olo_Tools {
 public:
  // strCount 1: "SS"; 2: "MM:SS" (hours dropped); anything else: "H…H:MM:SS", hours
  // not limited to two digits. Negative counts read as 0.
  static std::string TimeString(int second, int strCount = 3);

  // Layers above 31 (or below 0) change nothing, not even `go` itself.
  static void SetLayer(eng::SceneObject& go, int layerID, bool setChildLayer = true);

  // Upper left, upper right, lower left, lower right of the view of a camera placed at
  // `view`, looking along its +z with vertical field of view `fieldOfView` (degrees)
  // and width/height `aspect`, at `distance` in front of it.
  static std::array<glm::vec3, 4> GetCorners(const eng::Transform& view, float fieldOfView, float aspect,
                                             float distance);
  // The same for a camera: its transform, field of view and aspect.
  static std::array<glm::vec3, 4> GetCorners(const eng::Camera& theCamera, float distance);

  // The first enabled camera (lowest depth first, then the one enabled first) whose
  // culling mask draws the object's layer; null when none does.
  static eng::Camera* GetObjectCamera(const eng::SceneObject& obj);
};

}  // namespace farshot
