/*
 * Turns one GameLevel into the look of one button. SetLevel has the level load its data before
 * reading its lock state and stars, then takes the locked or the unlocked path. Both paths set the
 * two panels and the shader, so a button reused for another level drops its former state.
 */
#include "ui/menus/ui_hunt_level_ui.h"

#include "engine/scene/type_registry.h"
#include "levels/game_level.h"

namespace farshot {
namespace {

void setShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->setActive(shown);
}

}  // namespace

// Looks the component up on this object while the field is empty, then keeps it.
GUI_Materials* UI_Hunt_LevelUI::gUI_Materials() {
  if (!m_guiMaterials) m_guiMaterials = sceneObject().getComponent<GUI_Materials>();
  return m_guiMaterials.get();
}

void UI_Hunt_LevelUI::SetLevel(GameLevel* setLevel) {
  if (!setLevel) return;
  m_level = setLevel;
  setLevel->LoadData();
  // Ids count from 0, so level 0 reads "Level:1".
  if (eng::Text* t = levelText.get()) t->text("Level:" + std::to_string(setLevel->levelID() + 1));
  if (!setLevel->isUnlock()) {
    setShown(unlockUI, false);
    setShown(lockUI, true);
    if (GUI_Materials* m = gUI_Materials()) m->SetGrayShader();
    return;
  }
  if (eng::Image* image = starImage.get()) {
    // Clears the dark tint that a level without stars may have left on this button.
    image->color(eng::Color::white());
    switch (setLevel->starCount()) {
      case 0:
        image->color(kNoStarColor);
        image->sprite(star1Icon);
        break;
      case 1: image->sprite(star1Icon); break;
      case 2: image->sprite(star2Icon); break;
      case 3: image->sprite(star3Icon); break;
      default: break;
    }
  }
  setShown(unlockUI, true);
  setShown(lockUI, false);
  if (GUI_Materials* m = gUI_Materials()) m->CancelGrayShader();
}

FARSHOT_REGISTER(UI_Hunt_LevelUI) {
  eng::registerComponent<UI_Hunt_LevelUI>("UI_Hunt_LevelUI")
      .field("star3Icon", &UI_Hunt_LevelUI::star3Icon)
      .field("star2Icon", &UI_Hunt_LevelUI::star2Icon)
      .field("star1Icon", &UI_Hunt_LevelUI::star1Icon)
      .field("levelText", &UI_Hunt_LevelUI::levelText)
      .field("starImage", &UI_Hunt_LevelUI::starImage)
      .field("unlockUI", &UI_Hunt_LevelUI::unlockUI)
      .field("lockUI", &UI_Hunt_LevelUI::lockUI)
      .field("m_guiMaterials", &UI_Hunt_LevelUI::m_guiMaterials)
      .field("m_level", &UI_Hunt_LevelUI::m_level);
}

}  // namespace farshot
