#pragma once
// RenderSettings: scene-wide lighting settings, one component on any object of the scene:
// the ambient colour, distance fog (towards the sky's own colour, so far things melt into the
// horizon), how far shadows reach and how cloudy the sky is. The frame builder reads the first enabled
// one (in the order they were enabled); without one the renderer's defaults apply.
// Owned by its object; read once a frame.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/enabled_list.h"

namespace eng {

struct RenderEnvironment;

class RenderSettings final : public Component {
 public:
  static RenderSettings* current();

  Color ambientLight() const { return ambientLight_; }
  void ambientLight(Color c) { ambientLight_ = c; }
  bool fog() const { return fog_; }
  void fog(bool on) { fog_ = on; }
  Color fogColor() const { return fogColor_; }
  void fogColor(Color c) { fogColor_ = c; }
  // Distances from the camera in world units: clear before the start, fully fogged past the end.
  float fogStartDistance() const { return fogStartDistance_; }
  void fogStartDistance(float d) { fogStartDistance_ = d; }
  float fogEndDistance() const { return fogEndDistance_; }
  void fogEndDistance(float d) { fogEndDistance_ = d; }

  float shadowDistance() const { return shadowDistance_; }
  void shadowDistance(float d) { shadowDistance_ = d; }
  float cloudCover() const { return cloudCover_; }
  void cloudCover(float c) { cloudCover_ = c; }

  // The air's velocity in m/s, world-wide (not per scene): vegetation sways and clouds drift
  // with it. Whoever owns the weather sets it every frame or on change.
  static void wind(glm::vec3 velocity);
  static glm::vec3 wind();

  // Writes ambient, fog, shadow reach and clouds into a frame's environment.
  void apply(RenderEnvironment& env) const;

  void onEnable() override;
  void onDisable() override;
  static void registerType();

  EnabledSlot& enabledSlot() { return slot_; }
  std::uint64_t enableSerial() const { return slot_.serial; }

 private:
  Color ambientLight_{0.35f, 0.35f, 0.4f, 1.0f};
  bool fog_ = false;
  Color fogColor_{0.7f, 0.75f, 0.8f, 1.0f};
  float fogStartDistance_ = 50.0f;
  float fogEndDistance_ = 400.0f;
  float shadowDistance_ = 150.0f;
  float cloudCover_ = 0.35f;
  EnabledSlot slot_;
};

}  // namespace eng
