#pragma once
// UI_SafeAreaRow: the Settings row that picks the screens' edge inset (UI_SafeArea): each
// click takes the next step (Off, Small, Medium, Large, then Off again), stores it and moves
// every screen at once; its value label names the step in force.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace eng {
class Text;
}

namespace farshot {

class UI_SafeAreaRow : public eng::Component {
 public:
  eng::Ref<eng::Text> valueText;

  void onStart() override;
  void Next();
  void OnClick(eng::SceneObject*) { Next(); }
  // The step's name as the label shows it (before translation).
  static std::string stepName(int units);

 private:
  void show();
};

}  // namespace farshot
