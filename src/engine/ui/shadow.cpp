/*
 * Holds the settings of the copy and draws nothing itself. A setter that gets a new value stores
 * it and calls changed(), so the graphics beside it build their quads again; an equal value
 * returns early and costs no rebuild.
 */
#include "engine/ui/shadow.h"

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"

namespace eng {

void Shadow::effectColor(Color c) {
  if (effectColor_ == c) return;
  effectColor_ = c;
  changed();
}

void Shadow::effectDistance(glm::vec2 d) {
  if (effectDistance_ == d) return;
  effectDistance_ = d;
  changed();
}

void Shadow::useGraphicAlpha(bool on) {
  if (useGraphicAlpha_ == on) return;
  useGraphicAlpha_ = on;
  changed();
}

void Shadow::blur(float b) {
  if (blur_ == b) return;
  blur_ = b;
  changed();
}

void Shadow::outline(bool on) {
  if (outline_ == on) return;
  outline_ = on;
  changed();
}

// Marks every Graphic on the object. Enabling and disabling come here too, since they alter the
// quads without a setter.
void Shadow::changed() {
  for (Graphic* g : sceneObject().getComponents<Graphic>()) g->markGeometryDirty();
}

void Shadow::registerType() {
  registerComponent<Shadow>("Shadow")
      .field("effectColor", &Shadow::effectColor_)
      .field("effectDistance", &Shadow::effectDistance_)
      .field("useGraphicAlpha", &Shadow::useGraphicAlpha_)
      .field("blur", &Shadow::blur_)
      .field("outline", &Shadow::outline_);
}

FARSHOT_REGISTER(Shadow) { Shadow::registerType(); }

}  // namespace eng
