/*
 * Builds the level list once, on creation, and then keeps one selected level for the play button.
 * onCreate sizes the layout, makes a grid per group and lets ShowGroup fill each with icons from
 * GetLevelIcon. Both the build and later icon clicks select through ShowLevelInfo, which stores
 * the icon in lastUnlockIcon; PlayButton_OnClick reads the level from there.
 */
#include "ui/menus/ui_game_level_list_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"
#include "match/game_level_carrier.h"
#include "ui/menus/ui_game_level_level_icon.h"

namespace farshot {

void UI_GameLevelListUI::onCreate() {
  Olo_ComponentSingletonObject::onCreate();
  // A canvas or carousel already set is kept; the search runs only for one that is missing.
  if (!canvas) canvas = sceneObject().getComponentInParent<eng::Canvas>();
  if (!childCenter) childCenter = sceneObject().getComponentInChildren<GUI_ScrollChildCenter>(true);
  const float canvasWidth = canvas ? canvas->size().x : 0;

  if (GUI_ScrollChildCenter* center = childCenter.get())
    if (eng::RectTransform* content = center->content.get())
      if (auto* grid = content->getComponent<eng::GridLayoutGroup>())
        grid->cellSize({canvasWidth - 600, kGroupCellHeight});
  if (eng::Transform* root = levelRoot.get())
    if (auto* grid = root->getComponent<eng::GridLayoutGroup>())
      grid->spacing({std::min((canvasWidth - 1200) * 0.25f, kLevelSpacingCap), kLevelSpacingY});

  GameLevelManager* manager = levelManager.get();
  if (!manager) {
    eng::log::error("UI_GameLevelListUI on ", sceneObject().path(), ": no levelManager; the list stays empty");
  } else {
    // All grids are copied before any icon is made. Group 0 uses the original grid, so filling it
    // first would put its icons into every copy.
    std::vector<eng::Transform*> grids;
    for (int i = 0; i < manager->groupCount(); ++i) {
      eng::Transform* grid = levelRoot.get();
      if (i > 0 && grid) {
        eng::SceneObject* copy = eng::World::current().instantiate(grid->sceneObject(), levelGroupRoot.get());
        if (copy) copy->name("Group" + std::to_string(i));
        grid = copy ? &copy->transform() : nullptr;
      }
      // A failed copy is stored as null, which keeps the places in step with the group numbers;
      // GetLevelIcon then logs and makes no icon for that group.
      grids.push_back(grid);
    }
    for (int i = 0; i < manager->groupCount(); ++i) ShowGroup(i, grids[static_cast<std::size_t>(i)]);
  }
  if (GUI_Button* play = playButton.get()) play->SetNewListener(this, &UI_GameLevelListUI::PlayButton_OnClick);
  // Time scale is global, so a value left by another scene would also apply here.
  eng::Time::timeScale(1);
}

void UI_GameLevelListUI::ShowGroup(int index, eng::Transform* root) {
  GameLevelManager* manager = levelManager.get();
  if (!manager || index >= manager->groupCount()) return;
  const GameLevelGroup* group = manager->GetGroup(index);
  // A null group has no levels to show, and the loop ends before reading it.
  for (int l = 0; group && l < group->levelCount(); ++l) {
    GameLevel* level = group->GetLevel(l);
    UI_GameLevel_LevelIcon* icon = GetLevelIcon(root);
    if (!icon || !level) continue;
    // SetLevel loads the level's progress, so it must run before the isUnlock test below.
    icon->SetLevel(level);
    // Named after the number it shows, so scripts and the inspector can find it.
    icon->sceneObject().name("Level" + std::to_string(level->levelID() + 1));
    // Each unlocked level replaces the one before it, so the last in catalogue order stays
    // selected. With levels open in groups 0 and 1, unlockGroupID ends as 1.
    if (level->isUnlock()) {
      unlockGroupID = index;
      ShowLevelInfo(icon);
    }
  }
}

UI_GameLevel_LevelIcon* UI_GameLevelListUI::GetLevelIcon(eng::Transform* root) {
  UI_GameLevel_LevelIcon* original = levelIcon.get();
  if (!original || !root) {
    eng::log::error("UI_GameLevelListUI on ", sceneObject().path(), ": no levelIcon template or level grid");
    return nullptr;
  }
  eng::SceneObject* copy = eng::World::current().instantiate(original->sceneObject(), root);
  // The template may sit inactive out of sight; its copies are the visible icons.
  copy->setActive(true);
  auto* icon = copy->getComponent<UI_GameLevel_LevelIcon>();
  // The listener calls back into this screen, which finds the icon again from the clicked object.
  icon->SetNewListener([this](eng::SceneObject* go) { LevelIcon_OnClick(go); });
  icons_.emplace_back(icon);
  return icon;
}

void UI_GameLevelListUI::ShowLevelInfo(UI_GameLevel_LevelIcon* icon) {
  if (!icon) return;
  // This is the selection the play button uses, so callers pass only icons of unlocked levels.
  lastUnlockIcon = icon;
  if (eng::Transform* flash = lastFlash.get()) {
    // One marker serves the whole list and moves from icon to icon. It is put at its new parent's
    // origin, since it would otherwise keep its old local offset.
    flash->setParent(&icon->sceneObject().transform(), false);
    flash->localPosition({0, 0, 0});
    if (auto* rect = flash->getComponent<eng::RectTransform>()) rect->anchoredPosition({0, 0});
    flash->setAsFirstSibling();
  }
  GameLevel* level = icon->getLevel();
  if (!level) return;
  if (eng::Text* t = levelName.get()) t->text("Level:" + std::to_string(level->levelID() + 1));
  // Text 0 shows the score for one star, text 2 the score for three; texts past the third are left
  // alone.
  for (std::size_t k = 0; k < starScoreText.size() && k < 3; ++k)
    if (eng::Text* t = starScoreText[k].get()) t->text(std::to_string(level->GetStarScore(static_cast<int>(k) + 1)));
  const int group = level->myGroupID();
  // A group without a sprite leaves the previous picture in place.
  if (group >= 0 && group < static_cast<int>(groupSprites.size()))
    if (eng::Image* image = groupImage.get()) image->sprite(groupSprites[static_cast<std::size_t>(group)]);
}

void UI_GameLevelListUI::LevelIcon_OnClick(eng::SceneObject* go) {
  auto* icon = go ? go->getComponent<UI_GameLevel_LevelIcon>() : nullptr;
  GameLevel* level = icon ? icon->getLevel() : nullptr;
  // A click on a locked level keeps the current selection, so the play button can't be given a
  // locked level this way.
  if (level && level->isUnlock()) ShowLevelInfo(icon);
}

void UI_GameLevelListUI::PlayButton_OnClick(eng::SceneObject*) {
  UI_GameLevel_LevelIcon* icon = lastUnlockIcon.get();
  GameLevel* level = icon ? icon->getLevel() : nullptr;
  // With nothing unlocked there is no selection; the button then starts nothing.
  if (!level) return;
  // The name is copied and the level handed to the carrier before the load is requested, so
  // neither step depends on the menu scene afterwards.
  const std::string scene = level->loadSceneName();
  GameLevelCarrier::Carry(*level);
  eng::World::current().loadScene(scene);
}

FARSHOT_REGISTER(UI_GameLevelListUI) {
  eng::registerComponent<UI_GameLevelListUI>("UI_GameLevelListUI")
      .field("levelManager", &UI_GameLevelListUI::levelManager)
      .field("levelIcon", &UI_GameLevelListUI::levelIcon)
      .field("levelGroupRoot", &UI_GameLevelListUI::levelGroupRoot)
      .field("levelRoot", &UI_GameLevelListUI::levelRoot)
      .field("lastFlash", &UI_GameLevelListUI::lastFlash)
      .field("levelName", &UI_GameLevelListUI::levelName)
      .field("starScoreText", &UI_GameLevelListUI::starScoreText)
      .field("playButton", &UI_GameLevelListUI::playButton)
      .field("currentGroupID", &UI_GameLevelListUI::currentGroupID)
      .field("lastUnlockIcon", &UI_GameLevelListUI::lastUnlockIcon)
      .field("groupImage", &UI_GameLevelListUI::groupImage)
      .field("groupSprites", &UI_GameLevelListUI::groupSprites)
      .field("canvas", &UI_GameLevelListUI::canvas)
      .field("childCenter", &UI_GameLevelListUI::childCenter);
}

}  // namespace farshot
