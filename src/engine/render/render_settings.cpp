/*
 * Picks the active lighting settings and copies them, with ranges enforced, into a frame's
 * environment. Components join a shared list when enabled and leave it when disabled; current()
 * chooses from that list, and apply() writes the values of the component it is called on. Wind is
 * a single static value outside the components, and apply() does not write it.
 */
#include "engine/render/render_settings.h"

#include "engine/render/render_frame.h"
#include "engine/scene/type_registry.h"

namespace eng {

RenderSettings* RenderSettings::current() {
  RenderSettings* first = nullptr;
  // The lowest serial wins whatever the list's order: serials 7, 3 and 9 pick 3. An empty list
  // gives null.
  for (RenderSettings* s : EnabledList<RenderSettings>::all())
    if (!first || s->enableSerial() < first->enableSerial()) first = s;
  return first;
}

// With a fog start of 50 and an end of 20, the frame gets 50 and 51.
void RenderSettings::apply(RenderEnvironment& env) const {
  env.ambient = ambientLight_;
  env.fog = fog_;
  env.fogColor = fogColor_;
  env.fogStart = fogStartDistance_;
  // An end before the start would divide by a negative span in the shader.
  env.fogEnd = fogEndDistance_ > fogStartDistance_ ? fogEndDistance_ : fogStartDistance_ + 1.0f;
  // Written this way round, the test also turns a NaN into 1.
  env.shadowDistance = shadowDistance_ > 1.0f ? shadowDistance_ : 1.0f;
  env.cloudCover = cloudCover_ < 0.0f ? 0.0f : cloudCover_ > 1.0f ? 1.0f : cloudCover_;
}

namespace {
glm::vec3& windVelocity() {
  static glm::vec3 v{0.0f};
  return v;
}
}  // namespace

void RenderSettings::wind(glm::vec3 velocity) { windVelocity() = velocity; }
glm::vec3 RenderSettings::wind() { return windVelocity(); }

void RenderSettings::onEnable() { EnabledList<RenderSettings>::add(*this); }
void RenderSettings::onDisable() { EnabledList<RenderSettings>::remove(*this); }

void RenderSettings::registerType() {
  registerComponent<RenderSettings>("RenderSettings")
      .field("ambientLight", &RenderSettings::ambientLight_)
      .field("fog", &RenderSettings::fog_)
      .field("fogColor", &RenderSettings::fogColor_)
      .field("fogStartDistance", &RenderSettings::fogStartDistance_)
      .field("fogEndDistance", &RenderSettings::fogEndDistance_)
      .field("shadowDistance", &RenderSettings::shadowDistance_)
      .field("cloudCover", &RenderSettings::cloudCover_);
}

FARSHOT_REGISTER(RenderSettings) { RenderSettings::registerType(); }

}  // namespace eng
