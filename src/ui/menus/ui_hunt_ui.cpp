/*
 * Builds the hunt list and keeps its selection. Show leads to Refresh, which makes missing group
 * buttons, picks the last unlocked level, then has ShowGroupLevel fill the level buttons and
 * ShowLevelInfo describe currentLevel. The button lists grow but do not shrink, and the level
 * buttons are shared between groups, so their content is set again on a group change. Play hands
 * currentLevel to GameLevelCarrier before it starts the scene change.
 */
#include "ui/menus/ui_hunt_ui.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"
#include "match/game_level_carrier.h"
#include "ui/flow/load_scene_controller.h"
#include "ui/menus/ui_hunt_group_ui.h"
#include "ui/menus/ui_hunt_level_ui.h"

namespace farshot {
namespace {

void setShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
  if (eng::SceneObject* o = object.get()) o->setActive(shown);
}

eng::SceneObject* copyUnder(const eng::SceneObject& original, const eng::Ref<eng::Transform>& parent) {
  eng::SceneObject* copy = eng::World::current().instantiate(original, parent.get());
  // The copy is switched on here, so the template itself can stay hidden.
  copy->setActive(true);
  return copy;
}

}  // namespace

void UI_HuntUI::Show() {
  Olo_ComponentSingletonObject::Show();
  // Show acts on the registered screen; the refresh does too.
  if (UI_HuntUI* screen = instance()) screen->Refresh();
}

void UI_HuntUI::Refresh() {
  if (GUI_Button* play = playButton.get()) play->SetNewListener(this, &UI_HuntUI::playButton_OnClick);
  GameLevelManager* manager = levelManager.get();
  if (!manager) {
    eng::log::error("UI_HuntUI on ", sceneObject().path(), ": no levelManager; the hunt list stays empty");
    return;
  }
  for (int i = 0; i < manager->groupCount(); ++i) {
    // Copies are made for indexes past the end of the list: with 2 buttons and 3 groups, index 2
    // alone gets a new one.
    if (i >= static_cast<int>(groupUIs.size())) {
      UI_Hunt_GroupUI* original = groupUI.get();
      if (!original) break;
      eng::SceneObject* copy = copyUnder(original->sceneObject(), groupRoot);
      copy->name("Group" + std::to_string(i));
      // An entry is added even if the copy has no UI_Hunt_GroupUI, which keeps index i equal to
      // group i; such an entry is skipped below.
      groupUIs.emplace_back(copy->getComponent<UI_Hunt_GroupUI>());
      if (auto* button = copy->getComponent<GUI_Button>()) button->SetNewListener(this, &UI_HuntUI::GroupOnClick);
    }
    UI_Hunt_GroupUI* button = groupUIs[static_cast<std::size_t>(i)].get();
    if (!button) continue;
    button->SetGroupID(i);
    // A group without a picture in the list keeps the one its button already has.
    if (i < static_cast<int>(groupSprites.size()))
      if (auto* image = button->getComponent<eng::Image>()) image->sprite(groupSprites[static_cast<std::size_t>(i)]);
    const GameLevelGroup* group = manager->GetGroup(i);
    for (int l = 0; group && l < group->levelCount(); ++l) {
      GameLevel* level = group->GetLevel(l);
      if (!level) continue;
      level->LoadData();
      if (level->isUnlock()) {
        // A later unlocked level overwrites an earlier one, so the last in group order wins, even
        // over a level the player had clicked. With levels 0 and 1 of group 0 and level 0 of group
        // 1 unlocked, the result is group 1, level 0.
        currentGroupID = i;
        currentLevel = level;
      }
      // Until an unlocked level turns up, the first level found stands in, unless there is a
      // selection from before.
      if (!currentLevel) currentLevel = level;
    }
  }
  ShowGroupLevel(currentGroupID);
  ShowLevelInfo();
}

// A group the manager does not know leaves the buttons as they are.
void UI_HuntUI::ShowGroupLevel(int groupID) {
  GameLevelManager* manager = levelManager.get();
  const GameLevelGroup* group = manager ? manager->GetGroup(groupID) : nullptr;
  if (group) {
    const int count = group->levelCount();
    // Runs to the larger count so that surplus buttons get hidden: 8 levels with 12 buttons fill 0
    // to 7 and hide 8 to 11.
    const int n = std::max(count, static_cast<int>(levelUIs.size()));
    for (int i = 0; i < n; ++i) {
      if (i >= static_cast<int>(levelUIs.size())) {
        UI_Hunt_LevelUI* original = levelUI.get();
        if (!original) break;
        eng::SceneObject* copy = copyUnder(original->sceneObject(), levelRoot);
        copy->name("Level" + std::to_string(i));
        levelUIs.emplace_back(copy->getComponent<UI_Hunt_LevelUI>());
        if (auto* button = copy->getComponent<GUI_Button>()) button->SetNewListener(this, &UI_HuntUI::LevelOnClick);
      }
      UI_Hunt_LevelUI* button = levelUIs[static_cast<std::size_t>(i)].get();
      if (!button) continue;
      if (i < count) {
        button->SetLevel(group->GetLevel(i));
        button->sceneObject().setActive(true);
      } else {
        button->sceneObject().setActive(false);
      }
    }
  }
  // Comes after the loop, so that it also lands behind siblings the loop has just added.
  if (eng::Transform* soon = comingSoonUI.get()) soon->setAsLastSibling();
}

void UI_HuntUI::ShowLevelInfo() {
  GameLevel* level = currentLevel.get();
  if (!level) return;
  level->LoadData();
  if (!level->isUnlock()) {
    setShown(unlockUI, false);
    setShown(lockUI, true);
    if (eng::Text* t = lockText.get()) t->text(kLockText);
  } else {
    setShown(unlockUI, true);
    setShown(lockUI, false);
  }
  const GameLevelKillGoalData& goal = level->killGoalData();
  if (eng::Text* t = killText.get())
    t->text(goal.isFixedOrgan() ? std::string(organTargetTypeName(goal.fixedOrgan())) + " Kill" : "Kill");
  // Stars count from 1 and texts from 0: starTexts[0] shows the score for star 1.
  for (std::size_t k = 0; k < starTexts.size(); ++k)
    if (eng::Text* t = starTexts[k].get()) t->text(std::to_string(level->GetStarScore(static_cast<int>(k) + 1)));
  if (eng::Text* t = levelText.get()) t->text("Level:" + std::to_string(level->levelID() + 1));
  const int group = level->myGroupID();
  // A group id outside the picture list leaves the previous picture in place.
  if (group >= 0 && group < static_cast<int>(groupSprites.size()))
    if (eng::Image* image = groupImage.get()) image->sprite(groupSprites[static_cast<std::size_t>(group)]);
}

// Shows another group's levels without touching currentLevel, so the info and Play stay on the
// earlier choice until a level is clicked.
void UI_HuntUI::GroupOnClick(eng::SceneObject* go) {
  if (auto* button = go ? go->getComponent<UI_Hunt_GroupUI>() : nullptr) ShowGroupLevel(button->groupID());
}

void UI_HuntUI::LevelOnClick(eng::SceneObject* go) {
  auto* button = go ? go->getComponent<UI_Hunt_LevelUI>() : nullptr;
  if (!button) return;
  currentLevel = button->level();
  ShowLevelInfo();
}

void UI_HuntUI::playButton_OnClick(eng::SceneObject*) {
  GameLevel* level = currentLevel.get();
  if (!level) return;
  const std::string scene = level->loadSceneName();
  GameLevelCarrier::Carry(*level);
  LoadSceneController::LoadScene(scene);
}

FARSHOT_REGISTER(UI_HuntUI) {
  eng::registerComponent<UI_HuntUI>("UI_HuntUI")
      .field("levelManager", &UI_HuntUI::levelManager)
      .field("groupRoot", &UI_HuntUI::groupRoot)
      .field("levelRoot", &UI_HuntUI::levelRoot)
      .field("comingSoonUI", &UI_HuntUI::comingSoonUI)
      .field("groupUI", &UI_HuntUI::groupUI)
      .field("levelUI", &UI_HuntUI::levelUI)
      .field("unlockUI", &UI_HuntUI::unlockUI)
      .field("lockUI", &UI_HuntUI::lockUI)
      .field("playButton", &UI_HuntUI::playButton)
      .field("levelText", &UI_HuntUI::levelText)
      .field("killText", &UI_HuntUI::killText)
      .field("lockText", &UI_HuntUI::lockText)
      .field("starTexts", &UI_HuntUI::starTexts)
      .field("groupImage", &UI_HuntUI::groupImage)
      .field("groupSprites", &UI_HuntUI::groupSprites)
      .field("currentGroupID", &UI_HuntUI::currentGroupID);
}

}  // namespace farshot
