#pragma once
// GameSceneManagerButton: binds the button on its object to one menu operation of the
// scene's GameSceneManager (the scene format has no event bindings). It listens to the
// toolkit's own click, so a screen that replaces the button's game listener (the tab bar
// does) keeps it. On a tab the operation runs only when the click opens the tab's screen, so
// a click on the screen already shown asks for no second ad. Owned by the button's object.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/menus/ui_button_tab.h"

namespace farshot {

class GameSceneManager;

class GameSceneManagerButton : public eng::Component {
 public:
  enum class Operation { MainMenu = 0, LevelMenu = 1, Shop = 2, StoreMenu = 3, OpenLink = 4 };

  eng::Ref<GameSceneManager> manager;
  Operation operation = Operation::MainMenu;
  std::string link;  // OpenLink: the page to open

  void onStart() override;
  void update() override;
  void Run();

 private:
  bool subscribed_ = false;
  // The screen the tab bar showed at the last update, before this frame's clicks.
  UI_ButtonTab::UIType shownBefore_ = UI_ButtonTab::UIType::Battle;
};

}  // namespace farshot
