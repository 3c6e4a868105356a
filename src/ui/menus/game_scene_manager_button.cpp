/*
 * Runs one GameSceneManager operation, chosen in scene data, when its button is clicked. update()
 * keeps storing the tab that is shown, and Run() compares the clicked tab with that stored value,
 * because the tab bar may already have switched the current one for the same click.
 */
#include "ui/menus/game_scene_manager_button.h"

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"
#include "ui/menus/game_scene_manager.h"
#include "ui/menus/ui_button_tab_group.h"

namespace farshot {

void GameSceneManagerButton::onStart() {
  // Taken here as well, so that a click before the first update() is compared with the real tab
  // and not with the default Battle.
  shownBefore_ = UI_ButtonTabGroup::currentButtonID();
  eng::Button* button = getComponent<eng::Button>();
  if (!button) {
    eng::log::error("GameSceneManagerButton on '", sceneObject().path(), "': no button on its object");
    return;
  }
  // The flag keeps a repeated onStart() from adding the listener twice, which would run the
  // operation twice for one click.
  if (!subscribed_) button->onClick.add(this, &GameSceneManagerButton::Run);
  subscribed_ = true;
}

void GameSceneManagerButton::update() { shownBefore_ = UI_ButtonTabGroup::currentButtonID(); }

void GameSceneManagerButton::Run() {
  // With Battle shown, a click on the Battle tab ends here and a click on another tab goes on. A
  // button without a UI_ButtonTab is not held back.
  if (const UI_ButtonTab* tab = getComponent<UI_ButtonTab>(); tab && tab->uiType == shownBefore_) return;
  GameSceneManager* m = manager.get();
  if (!m) {
    eng::log::error("GameSceneManagerButton on '", sceneObject().path(), "': no GameSceneManager");
    return;
  }
  switch (operation) {
    case Operation::MainMenu: m->MainMenu(); break;
    case Operation::LevelMenu: m->LevelMenu(); break;
    case Operation::Shop: m->Shop(); break;
    case Operation::StoreMenu: m->StoreMenu(); break;
    case Operation::OpenLink: m->openThisLink(link); break;
  }
}

FARSHOT_REGISTER(GameSceneManagerButton) {
  using O = GameSceneManagerButton::Operation;
  eng::registerEnum<O>({{"MainMenu", O::MainMenu},
                        {"LevelMenu", O::LevelMenu},
                        {"Shop", O::Shop},
                        {"StoreMenu", O::StoreMenu},
                        {"OpenLink", O::OpenLink}});
  eng::registerComponent<GameSceneManagerButton>("GameSceneManagerButton")
      .field("manager", &GameSceneManagerButton::manager)
      .field("operation", &GameSceneManagerButton::operation)
      .field("link", &GameSceneManagerButton::link);
}

}  // namespace farshot
