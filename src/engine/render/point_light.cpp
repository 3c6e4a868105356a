/*
 * Picks the point lights that a frame's shaders receive. Enabling a light stamps the time and puts
 * it in the shared enabled list; collect() walks that list, works out each faded intensity and
 * copies the best-placed lights into the environment. Disabling takes a light out of the list
 * again.
 */
#include "engine/render/point_light.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_frame.h"
#include "engine/scene/type_registry.h"

namespace eng {

float PointLight::currentIntensity() const {
  // Returning here also keeps the division below away from zero.
  if (fadeTime_ <= 0.0f) return intensity_;
  // Intensity 3 with fadeTime 0.08 gives 2.25 after 0.02 s.
  const float t = static_cast<float>(Time::time() - enabledAt_) / fadeTime_;
  return intensity_ * std::clamp(1.0f - t, 0.0f, 1.0f);
}

void PointLight::collect(RenderEnvironment& env, glm::vec3 viewer) {
  env.pointLightCount = 0;
  struct Lit {
    float distance;
    PointLightData data;
  };
  std::vector<Lit> lit;
  for (PointLight* l : EnabledList<PointLight>::all()) {
    const float intensity = l->currentIntensity();
    // Dark lights drop out before ranking, so they take no place from shining ones.
    if (intensity <= 0.0f || l->range_ <= 0.0f) continue;
    const glm::vec3 at = l->transform().position();
    // Ranked by distance to the edge of the light's reach: 10 away with range 8 (2) beats 5 away
    // with range 1 (4).
    lit.push_back({glm::length(at - viewer) - l->range_, {at, l->color_, intensity, l->range_}});
  }
  const size_t n = std::min<size_t>(lit.size(), kMaxPointLights);
  std::partial_sort(lit.begin(), lit.begin() + static_cast<std::ptrdiff_t>(n), lit.end(),
                    [](const Lit& a, const Lit& b) { return a.distance < b.distance; });
  for (size_t i = 0; i < n; ++i) env.pointLights[i] = lit[i].data;
  env.pointLightCount = static_cast<int>(n);
}

void PointLight::onEnable() {
  // Enabling again restarts the fade from full.
  enabledAt_ = Time::time();
  EnabledList<PointLight>::add(*this);
}
void PointLight::onDisable() { EnabledList<PointLight>::remove(*this); }

void PointLight::registerType() {
  registerComponent<PointLight>("PointLight")
      .field("color", &PointLight::color_)
      .field("intensity", &PointLight::intensity_)
      .field("range", &PointLight::range_)
      .field("fadeTime", &PointLight::fadeTime_);
}

FARSHOT_REGISTER(PointLight) { PointLight::registerType(); }

}  // namespace eng
