/*
 * Supplies the component bindings behind the UI target keys. Each finder takes a scene object,
 * looks up the component it needs and returns it with a getter and a setter, or returns an empty
 * binding when the object has no such component. The registration at the bottom runs install(),
 * which files one finder under each key.
 */
#include "kit/tweens/olo_ui_targets.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_alpha.h"
#include "kit/tweens/olo_target_binding.h"

namespace farshot {
namespace {

// A binding to member `get`/`set` of the first C on the object.
template <class C, class V, V (C::*get)() const, void (C::*set)(V)>
Olo_TargetBinding<V> bindValue(eng::SceneObject& o) {
  C* c = o.getComponent<C>();
  if (!c) return {};
  // The lambdas capture nothing, as the accessors are template arguments. The cast down to C holds
  // only for the component stored beside them, so never pair them with another one.
  return {c, [](const eng::Component& k) { return (static_cast<const C&>(k).*get)(); },
          [](eng::Component& k, const V& v) { (static_cast<C&>(k).*set)(v); }};
}

Olo_TargetBinding<std::string> bindText(eng::SceneObject& o) {
  eng::Text* t = o.getComponent<eng::Text>();
  if (!t) return {};
  return {t, [](const eng::Component& k) { return static_cast<const eng::Text&>(k).text(); },
          [](eng::Component& k, const std::string& v) { static_cast<eng::Text&>(k).text(v); }};
}

}  // namespace

void Olo_UITargets::install() {
  using namespace Olo_Targets;
  // Getter and setter share one name here; the template's parameter types pick the overload for
  // each.
  Olo_TargetFinders::install(
      kUIGraphicColor, {bindValue<eng::Graphic, eng::Color, &eng::Graphic::color, &eng::Graphic::color>});
  Olo_TargetFinders::install(kUITextText, {bindText});
  Olo_TargetFinders::install(kUITextFontSize,
                             {bindValue<eng::Text, int, &eng::Text::fontSize, &eng::Text::fontSize>});
  Olo_TargetFinders::install(
      kCanvasGroupAlpha, {bindValue<eng::CanvasGroup, float, &eng::CanvasGroup::alpha, &eng::CanvasGroup::alpha>});
  Olo_TargetFinders::install(kGuiAlpha, {bindValue<GUI_Alpha, float, &GUI_Alpha::alpha, &GUI_Alpha::alpha>});
}

FARSHOT_REGISTER(Olo_UITargets) { Olo_UITargets::install(); }

}  // namespace farshot
