/*
 * Multiplies one shared alpha into the graphics under an object. Refresh rebuilds the list of
 * graphics and their start alphas, and Apply writes the products. The setter runs Apply alone, so
 * a graphic is reached only once a Refresh has listed it.
 */
#include "kit/widgets/gui_alpha.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"

namespace farshot {

void GUI_Alpha::alpha(float value) {
  if (value == _alpha) return;
  _alpha = value;
  Apply();
}

void GUI_Alpha::Refresh() {
  std::vector<ItemAlphaInfo> before = std::move(alphaInfos);
  alphaInfos.clear();
  graphics.clear();
  for (eng::Graphic* g : sceneObject().getComponentsInChildren<eng::Graphic>(true)) {
    graphics.emplace_back(g);
    // A graphic we already fade shows start × alpha: taking that as its new start would
    // fade it again on every child change.
    auto known = std::find_if(before.begin(), before.end(),
                              [g](const ItemAlphaInfo& info) { return info.graphic.get() == g; });
    // A graphic that starts at 0.8 shows 0.4 under _alpha 0.5; noting 0.4 as its start would drop
    // it to 0.2 in the Apply below.
    alphaInfos.push_back({g, known != before.end() ? known->startAlpha : g->color().a});
  }
  Apply();
}

void GUI_Alpha::Apply() {
  for (const ItemAlphaInfo& info : alphaInfos) {
    eng::Graphic* g = info.graphic.get();
    if (!g) continue;
    eng::Color c = g->color();
    // Red, green and blue are read fresh and kept, while an alpha set elsewhere is overwritten.
    c.a = info.startAlpha * _alpha;
    g->color(c);
  }
}

FARSHOT_REGISTER(GUI_Alpha) {
  eng::registerRecord<ItemAlphaInfo>("ItemAlphaInfo")
      .field("graphic", &ItemAlphaInfo::graphic)
      .field("startAlpha", &ItemAlphaInfo::startAlpha);
  eng::registerComponent<GUI_Alpha>("GUI_Alpha")
      .field("_alpha", &GUI_Alpha::_alpha)
      .field("graphics", &GUI_Alpha::graphics)
      .field("alphaInfos", &GUI_Alpha::alphaInfos);
}

}  // namespace farshot
