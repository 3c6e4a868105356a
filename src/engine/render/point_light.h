#pragma once
// PointLight: a light at its object's place that falls off to nothing at `range` (a flash, a
// lamp). Lit shaders add up to kMaxPointLights of them, the ones nearest the viewer; shadows
// are the sun's only. With `fadeTime` > 0 the light dims from full to dark over that many
// seconds of game time after it is enabled (a flash that dies away).
//   {"type": "PointLight", "fields": {"color": [1, 0.8, 0.5], "intensity": 3, "range": 6, "fadeTime": 0.08}}
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/enabled_list.h"

namespace eng {

struct RenderEnvironment;

class PointLight final : public Component {
 public:
  Color color() const { return color_; }
  void color(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void intensity(float i) { intensity_ = i; }
  float range() const { return range_; }
  void range(float r) { range_ = r; }
  float fadeTime() const { return fadeTime_; }
  void fadeTime(float seconds) { fadeTime_ = seconds; }
  // The intensity now, after the fade.
  float currentIntensity() const;

  // Puts the enabled lights nearest `viewer` that still shine into the frame's environment.
  static void collect(RenderEnvironment& env, glm::vec3 viewer);

  void onEnable() override;
  void onDisable() override;
  static void registerType();
  EnabledSlot& enabledSlot() { return slot_; }

 private:
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 5.0f;
  float fadeTime_ = 0.0f;
  double enabledAt_ = 0.0;
  EnabledSlot slot_;
};

}  // namespace eng
