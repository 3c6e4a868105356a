/*
 * Shows one level on its icon and passes clicks on to a listener. SetLevel loads the level, keeps
 * a reference to it and then picks one of two looks, locked or unlocked; getLevel later gives
 * click handlers the same level.
 */
#include "ui/menus/ui_game_level_level_icon.h"

#include "engine/scene/type_registry.h"
#include "levels/game_level.h"

namespace farshot {
namespace {

// An unset reference is skipped, so an icon may lack either panel.
void setShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->setActive(shown);
}

}  // namespace

void UI_GameLevel_LevelIcon::onCreate() {
  button = sceneObject().getComponent<GUI_Button>();
  gui_Materials = sceneObject().getComponent<GUI_Materials>();
}

void UI_GameLevel_LevelIcon::SetLevel(GameLevel* level) {
  if (!level) return;
  // Loading must come before isUnlock and starCount are asked, or they would answer without the
  // loaded progress.
  level->LoadData();
  m_Level = level;
  // The locked look ends here: number and star image keep whatever they had.
  if (!level->isUnlock()) {
    setShown(unlockUI, false);
    setShown(lockUI, true);
    if (GUI_Materials* m = gui_Materials.get()) m->SetGrayShader();
    return;
  }
  setShown(unlockUI, true);
  setShown(lockUI, false);
  // IDs count from 0 and the player sees them from 1, so ID 0 reads "1".
  if (eng::Text* t = levelText.get()) t->text(std::to_string(level->levelID() + 1));
  const int stars = level->starCount();
  if (eng::Image* image = starLevel.get()) {
    // Three stars take sprite 2. A count beyond the list shows the image with the sprite it
    // already had; zero stars hide it.
    if (stars >= 1) {
      image->sceneObject().setActive(true);
      if (stars <= static_cast<int>(starLevelSprite.size()))
        image->sprite(starLevelSprite[static_cast<std::size_t>(stars - 1)]);
    } else {
      image->sceneObject().setActive(false);
    }
  }
  // Clears the grey look an earlier SetLevel with a locked level may have left.
  if (GUI_Materials* m = gui_Materials.get()) m->CancelGrayShader();
}

void UI_GameLevel_LevelIcon::SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent) {
  // Looks the button up again if it isn't set, so a listener can be added before onCreate has run.
  if (!button) button = sceneObject().getComponent<GUI_Button>();
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(clickEvent));
}

FARSHOT_REGISTER(UI_GameLevel_LevelIcon) {
  eng::registerComponent<UI_GameLevel_LevelIcon>("UI_GameLevel_LevelIcon")
      .field("levelText", &UI_GameLevel_LevelIcon::levelText)
      .field("starLevel", &UI_GameLevel_LevelIcon::starLevel)
      .field("starLevelSprite", &UI_GameLevel_LevelIcon::starLevelSprite)
      .field("unlockUI", &UI_GameLevel_LevelIcon::unlockUI)
      .field("lockUI", &UI_GameLevel_LevelIcon::lockUI)
      .field("m_Level", &UI_GameLevel_LevelIcon::m_Level)
      .field("button", &UI_GameLevel_LevelIcon::button)
      .field("gui_Materials", &UI_GameLevel_LevelIcon::gui_Materials);
}

}  // namespace farshot
