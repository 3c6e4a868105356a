/*
 * Keeps enabled lights in a shared list and picks the one that was enabled first as the main
 * light.
 */
#include "engine/render/light.h"

#include "engine/scene/type_registry.h"

namespace eng {

Light* Light::main() {
  Light* first = nullptr;
  // Only the serial decides, not the list order: serials 7, 3, 5 give the light with 3.
  for (Light* l : EnabledList<Light>::all())
    if (!first || l->enableSerial() < first->enableSerial()) first = l;
  return first;
}

void Light::onEnable() { EnabledList<Light>::add(*this); }
void Light::onDisable() { EnabledList<Light>::remove(*this); }

void Light::registerType() {
  registerComponent<Light>("Light")
      .field("color", &Light::color_)
      .field("intensity", &Light::intensity_)
      .field("shadows", &Light::shadows_);
}

FARSHOT_REGISTER(Light) { Light::registerType(); }

}  // namespace eng
