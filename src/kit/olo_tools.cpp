/*
 * Static helpers that keep no state between calls: clock text, layer assignment over a subtree,
 * view corners and camera lookup. The camera form of GetCorners only unpacks the camera and hands
 * over to the Transform form, so the geometry lives in one place.
 */
#include "kit/olo_tools.h"

#include <cmath>

#include "engine/render/camera.h"

namespace farshot {

namespace {

// Pads to at least two digits: 5 gives "05", and 123 stays "123".
std::string field(int value) {
  if (value == 0) return "00";
  std::string s = std::to_string(value);
  return s.size() == 1 ? "0" + s : s;
}

}  // namespace

std::string Olo_Tools::TimeString(int second, int strCount) {
  // A count that went below zero (a clock stepped back) shows as zero, not as "0-5".
  if (second < 0) second = 0;
  // For 3725 seconds this gives 1 hour, 2 minutes and 5 seconds, so "01:02:05", or "02:05" with
  // strCount 2.
  const int hours = second / 3600;
  const int minutes = (second - hours * 3600) / 60;
  const int seconds = second % 60;
  if (strCount == 1) return field(seconds);
  if (strCount == 2) return field(minutes) + ":" + field(seconds);
  return field(hours) + ":" + field(minutes) + ":" + field(seconds);
}

void Olo_Tools::SetLayer(eng::SceneObject& go, int layerID, bool setChildLayer) {
  if (layerID > 31 || layerID < 0) return;
  go.layer(layerID);
  if (!setChildLayer) return;
  for (const auto& child : go.children()) SetLayer(*child, layerID, true);
}

std::array<glm::vec3, 4> Olo_Tools::GetCorners(const eng::Transform& view, float fieldOfView, float aspect,
                                               float distance) {
  const glm::vec3 p = view.position();
  const glm::vec3 r = view.right();
  const glm::vec3 u = view.up();
  const glm::vec3 f = view.forward();
  // Half the view's height at that distance; the constant converts degrees to radians. A field of
  // view of 90 at distance 10 gives 10, and aspect 2 makes the half width 20.
  const float h = distance * std::tan(fieldOfView * 0.5f * 0.017453292f);
  const float w = h * aspect;
  const glm::vec3 ahead = p + f * distance;
  return {ahead - r * w + u * h, ahead + r * w + u * h, ahead - r * w - u * h, ahead + r * w - u * h};
}

std::array<glm::vec3, 4> Olo_Tools::GetCorners(const eng::Camera& theCamera, float distance) {
  return GetCorners(theCamera.transform(), theCamera.fieldOfView(), theCamera.aspect(), distance);
}

eng::Camera* Olo_Tools::GetObjectCamera(const eng::SceneObject& obj) {
  // Layer 5 tests bit value 32. The unsigned 1 keeps the shift defined for layer 31.
  const std::uint32_t bit = 1u << static_cast<unsigned>(obj.layer());
  for (eng::Camera* camera : eng::Camera::allCameras())
    if (camera->cullingMask() & bit) return camera;
  return nullptr;
}

}  // namespace farshot
