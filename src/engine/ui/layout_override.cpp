/*
 * Stores the sizes that stand in for a child's own answers and asks for a new layout when they
 * change. A request counts only if the parent object carries an enabled layout controller; the new
 * values are then read on the next run.
 */
#include "engine/ui/layout_override.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/layout_rebuilder.h"

namespace eng {

void LayoutOverride::ignoreLayout(bool on) {
  if (ignoreLayout_ == on) return;
  ignoreLayout_ = on;
  LayoutRebuilder::markDirty(sceneObject());
}

void LayoutOverride::set(float& field, float v) {
  if (field == v) return;
  field = v;
  LayoutRebuilder::markDirty(sceneObject());
}

// Switching the component on or off changes who answers for the child: a disabled override is
// skipped when sizes are read, and its ignoreLayout no longer counts.
void LayoutOverride::onEnable() { LayoutRebuilder::markDirty(sceneObject()); }
void LayoutOverride::onDisable() { LayoutRebuilder::markDirty(sceneObject()); }

// layoutPriority has a field here but no setter in the class.
void LayoutOverride::registerType() {
  registerComponent<LayoutOverride>("LayoutOverride")
      .field("ignoreLayout", &LayoutOverride::ignoreLayout_)
      .field("minWidth", &LayoutOverride::minWidth_)
      .field("minHeight", &LayoutOverride::minHeight_)
      .field("preferredWidth", &LayoutOverride::preferredWidth_)
      .field("preferredHeight", &LayoutOverride::preferredHeight_)
      .field("flexibleWidth", &LayoutOverride::flexibleWidth_)
      .field("flexibleHeight", &LayoutOverride::flexibleHeight_)
      .field("layoutPriority", &LayoutOverride::layoutPriority_);
}

FARSHOT_REGISTER(LayoutOverride) { LayoutOverride::registerType(); }

}  // namespace eng
