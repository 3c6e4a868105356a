#pragma once
// GameSceneManager: the menu scene's panel switcher. Menu buttons call its operations
// (bound in the scene data); each asks the advertising layer for its placement, then shows
// and hides panels. When first active it asks for the top banner. MenuPanel is never
// switched by code. Absent panels are skipped.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace farshot {

class GameSceneManager : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> LvlSlctnPopup;
  eng::Ref<eng::SceneObject> shopPopup;
  eng::Ref<eng::SceneObject> menuPopup;
  eng::Ref<eng::SceneObject> MenuPanel;
  eng::Ref<eng::SceneObject> LevelSelection;
  eng::Ref<eng::SceneObject> weaponSelection;
  eng::Ref<eng::SceneObject> StorePanel;

  void onStart() override;

  void MainMenu();
  void LevelMenu();
  void Shop();
  void StoreMenu();
  // The link comes from scene data; the engine refuses anything but plain http(s).
  void openThisLink(const std::string& link);

  // The last link handed to the browser (--state-out).
  std::string lastOpenedLink;
};

}  // namespace farshot
