#pragma once
// Small helpers the screens share for their optional scene references: a panel or label
// left unset in the scene data is simply skipped.
#include <cstdio>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace farshot::ui {

inline void setShown(const eng::Ref<eng::SceneObject>& panel, bool shown) {
  if (eng::SceneObject* o = panel.get()) o->setActive(shown);
}

inline bool isShown(const eng::Ref<eng::SceneObject>& panel) {
  const eng::SceneObject* o = panel.get();
  return o && o->activeSelf();
}

inline void setText(const eng::Ref<eng::Text>& label, std::string text) {
  if (eng::Text* t = label.get()) t->text(std::move(text));
}

// The "0.00" pattern: two decimals.
inline std::string twoDecimals(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  return buf;
}

}  // namespace farshot::ui
