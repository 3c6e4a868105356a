#include "ui/menus/ui_tips_ui.h"

#include "engine/scene/type_registry.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "ui/ui_widgets.h"

namespace farshot {

void UI_TipsUI::onCreate() {
  Olo_ComponentSingletonObject::onCreate();
  tween = getComponent<Olo_TweenRuntime>();
  // The banner is a notice, not a panel: it goes when its animation is over. (Scene files
  // cannot wire finish events, so the banner listens itself; both live on this object.)
  if (Olo_TweenRuntime* t = tween.get())
    t->AddOnFinished([self = eng::Ref<UI_TipsUI>(this)] {
      if (UI_TipsUI* tips = self.get()) tips->Hide();
    });
  Hide();
}

void UI_TipsUI::Show(const std::string& textStr) {
  ui::setText(text, textStr);
  Show();
}

void UI_TipsUI::Show() {
  Olo_ComponentSingletonObject::Show();
  if (Olo_TweenRuntime* t = tween.get()) t->Play();
}

FARSHOT_REGISTER(UI_TipsUI) {
  eng::registerComponent<UI_TipsUI>("UI_TipsUI").field("text", &UI_TipsUI::text).field("tween", &UI_TipsUI::tween);
}

}  // namespace farshot
