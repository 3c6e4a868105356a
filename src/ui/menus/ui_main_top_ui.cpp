/*
 * Polls the profile in update and writes gold, level and experience to the widgets, so no other
 * code has to announce a change. The button handlers are set there as well, which also covers a
 * button reference filled in later. Widgets that are not set are skipped.
 */
#include "ui/menus/ui_main_top_ui.h"

#include "engine/scene/type_registry.h"
#include "profile/player_data_manager.h"
#include "ui/menus/ui_button_tab_group.h"
#include "ui/menus/ui_game_setting_ui.h"

namespace farshot {

void UI_MainTopUI::update() {
  PlayerDataManager& player = PlayerDataManager::inter();
  if (eng::Text* t = goldText.get()) t->text(std::to_string(player.gold()));
  const auto [level, exp, needed] = player.playerLevelData();
  // Levels count from 0 in the profile and from 1 on screen: level 0 reads "1".
  if (eng::Text* t = levelText.get()) t->text(std::to_string(level + 1));
  // With 30 of 120 points the text reads "30/120" and the bar below stands at 0.25.
  if (eng::Text* t = expText.get()) t->text(std::to_string(exp) + "/" + std::to_string(needed));
  // At the top level nothing more is needed: the bar stays full instead of dividing by 0.
  if (eng::Slider* s = expScrollbar.get())
    s->value(needed > 0 ? static_cast<float>(exp) / static_cast<float>(needed) : 1.0f);
  if (GUI_Button* b = moreCoinButton.get()) b->SetNewListener(this, &UI_MainTopUI::moreCoinButton_OnClick);
  if (GUI_Button* b = settingButton.get()) b->SetNewListener(this, &UI_MainTopUI::settingButton_OnClick);
}

void UI_MainTopUI::moreCoinButton_OnClick(eng::SceneObject*) {
  if (UI_ButtonTabGroup* group = buttonGroup.get()) group->ShowUI(UI_ButtonTab::UIType::Store);
}

void UI_MainTopUI::settingButton_OnClick(eng::SceneObject*) {
  // Without a registered settings screen the press does nothing.
  if (UI_GameSettingUI* settings = UI_GameSettingUI::instance()) settings->Show();
}

FARSHOT_REGISTER(UI_MainTopUI) {
  eng::registerComponent<UI_MainTopUI>("UI_MainTopUI")
      .field("goldText", &UI_MainTopUI::goldText)
      .field("levelText", &UI_MainTopUI::levelText)
      .field("expText", &UI_MainTopUI::expText)
      .field("expScrollbar", &UI_MainTopUI::expScrollbar)
      .field("moreCoinButton", &UI_MainTopUI::moreCoinButton)
      .field("settingButton", &UI_MainTopUI::settingButton)
      .field("buttonGroup", &UI_MainTopUI::buttonGroup);
}

}  // namespace farshot
