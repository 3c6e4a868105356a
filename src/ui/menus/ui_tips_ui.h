#pragma once
// UI_TipsUI: a transient tip banner (menu and level scenes). Registers as the singleton on
// creation, takes the tween runtime on its own object and hides itself; Show(text) sets
// the text and plays the tween, whose set-up animates the banner in and out; the banner
// hides itself when that tween finishes. The menu's tab bar also hides it on a switch, so
// a notice never outlives the screen it was about.
#include <string>

#include "engine/core/handle.h"
#include "kit/olo_component_singleton_object.h"

namespace eng {
class Text;
}

namespace farshot {

class Olo_TweenRuntime;

class UI_TipsUI : public Olo_ComponentSingletonObject<UI_TipsUI> {
 public:
  eng::Ref<eng::Text> text;
  eng::Ref<Olo_TweenRuntime> tween;

  void onCreate() override;
  void Show() override;
  void Show(const std::string& textStr);
};

}  // namespace farshot
