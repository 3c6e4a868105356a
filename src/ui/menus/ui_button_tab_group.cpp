/*
 * Switches the menu between its five main screens from the bar of tabs. A click reaches
 * button_Onlick, which passes the tab's uiType to ShowUI; that hides the old screen, stores the
 * new choice, refreshes the tabs and shows the new screen. The stored choice is static and
 * ResetButtons compares the tabs against it, so it must be written before the tabs are refreshed.
 */
#include "ui/menus/ui_button_tab_group.h"

#include <algorithm>

#include "battle/ui_battle_ui.h"
#include "engine/nav/navigation.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "ui/arsenal/ui_arsenal_manager_ui.h"
#include "ui/menus/ui_game_level_list_ui.h"
#include "ui/menus/ui_hunt_ui.h"
#include "ui/store/ui_store_manager_ui.h"
#include "ui/menus/ui_tips_ui.h"

namespace farshot {
namespace {

// A screen with no instance is skipped, so a scene may lack some of the five.
template <class Screen>
void setShown(bool isShow) {
  Screen* screen = Screen::instance();
  if (!screen) return;
  if (isShow)
    screen->Show();
  else
    screen->Hide();
}

}  // namespace

// Hunt is dropped first because that can change the stored choice, which the last two steps show.
// The screen is shown through SetUIActive, since ShowUI would return at once for the current type.
void UI_ButtonTabGroup::onStart() {
  // Animals walk on the navigation mesh: a build without navigation (the web build) does not
  // offer the hunts.
  if (!eng::Navigation::available()) DropTab(UIType::Hunt);
  for (const auto& tab : buttons)
    if (UI_ButtonTab* t = tab.get()) t->SetNewListener([this](eng::SceneObject* go) { button_Onlick(go); });
  HideUI();
  SetUIActive(m_currentButtonID, true);
  ResetButtons();
}

void UI_ButtonTabGroup::DropTab(UIType type) {
  const auto gone = std::find_if(buttons.begin(), buttons.end(), [type](const eng::Ref<UI_ButtonTab>& tab) {
    return tab.get() && tab->uiType == type;
  });
  if (gone == buttons.end()) return;
  (*gone)->sceneObject().setActive(false);
  buttons.erase(gone);
  // Without this the choice would name a screen that has no tab left to light.
  if (m_currentButtonID == type) m_currentButtonID = UIType::Battle;
  // The tabs left share the bar evenly, in their order.
  const float n = static_cast<float>(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* rect = buttons[i].get() ? buttons[i]->getComponent<eng::RectTransform>() : nullptr;
    if (!rect) continue;
    // With four tabs left, tab 1 spans 1/4 to 2/4, so 0.25 to 0.5; the vertical anchors keep their
    // values.
    rect->anchorMin({static_cast<float>(i) / n, rect->anchorMin().y});
    rect->anchorMax({static_cast<float>(i + 1) / n, rect->anchorMax().y});
  }
}

void UI_ButtonTabGroup::button_Onlick(eng::SceneObject* go) {
  auto* tab = go ? go->getComponent<UI_ButtonTab>() : nullptr;
  if (tab) ShowUI(tab->uiType);
}

void UI_ButtonTabGroup::ShowUI(UIType type) {
  // A click on the current tab neither hides nor shows its screen again.
  if (type == m_currentButtonID) return;
  SetUIActive(m_currentButtonID, false);
  m_currentButtonID = type;
  ResetButtons();
  SetUIActive(type, true);
  // A notice ("Purchase success!") is about the screen it came from.
  if (UI_TipsUI* tips = UI_TipsUI::instance()) tips->Hide();
}

void UI_ButtonTabGroup::HideUI() {
  for (UIType t : {UIType::GameLevel, UIType::Hunt, UIType::Battle, UIType::Arsenal, UIType::Store})
    SetUIActive(t, false);
}

void UI_ButtonTabGroup::SetUIActive(UIType uiID, bool isShow) {
  switch (uiID) {
    case UIType::GameLevel: setShown<UI_GameLevelListUI>(isShow); break;
    case UIType::Hunt: setShown<UI_HuntUI>(isShow); break;
    case UIType::Battle: setShown<UI_BattleUI>(isShow); break;
    case UIType::Arsenal: setShown<UI_ArsenalManagerUI>(isShow); break;
    case UIType::Store: setShown<UI_StoreManagerUI>(isShow); break;
  }
}

void UI_ButtonTabGroup::ResetButtons() {
  // An empty bar keeps its last groupWidth, and the loop below then never divides by the zero
  // size.
  if (!buttons.empty())
    if (eng::RectTransform* rect = rectTransform()) groupWidth = rect->width();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    UI_ButtonTab* tab = buttons[i].get();
    if (!tab) continue;
    tab->SetSize(groupWidth / static_cast<float>(buttons.size()), buttonHigh);
    if (tab->uiType == m_currentButtonID)
      tab->Highlight();
    else
      tab->ClearHighlight();
    // The ID is the tab's place in the list, so IDs close up after DropTab.
    tab->SetID(static_cast<int>(i));
  }
}

void UI_ButtonTabGroup::measureHorizontal() {
  eng::LayoutGroup::measureHorizontal();
  ResetButtons();
}

FARSHOT_REGISTER(UI_ButtonTabGroup) {
  auto b = eng::registerComponent<UI_ButtonTabGroup>("UI_ButtonTabGroup");
  eng::LayoutGroup::addFields(b);
  b.field("buttonHigh", &UI_ButtonTabGroup::buttonHigh)
      .field("buttons", &UI_ButtonTabGroup::buttons)
      .field("groupWidth", &UI_ButtonTabGroup::groupWidth);
}

}  // namespace farshot
