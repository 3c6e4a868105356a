/*
 * Shows one offer in whichever widgets the scene has set. SetData keeps its own copy of the offer,
 * which getData hands back when a click has to be matched to what it buys.
 */
#include "ui/store/ui_store_item_ui.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace farshot {

void UI_Store_ItemUI::SetData(const StoreItemData& data) {
  m_data = data;
  if (eng::Text* t = price.get()) t->text(data.priceString());
  if (eng::Image* i = icon.get()) {
    i->sprite(data.icon());
    // iconSize scales the 256 side: 0.5 gives 128.
    if (auto* rect = i->getComponent<eng::RectTransform>()) rect->sizeDelta(glm::vec2(kIconSide) * data.iconSize());
  }
  if (eng::Text* t = itemName.get()) t->text(data.name());
  if (eng::Text* t = getCount.get()) t->text("X" + std::to_string(data.count()));
  // A coin offer moves its price label to x 14 and turns the coin picture on; for other buy types
  // both stay as the template has them.
  if (data.buyType() == StoreItemData::StoreItemBuyType::Coin) {
    if (eng::Text* t = price.get())
      if (auto* rect = t->getComponent<eng::RectTransform>()) rect->anchoredPosition(kCoinPriceAnchor);
    if (eng::Image* coin = buyIcon.get()) coin->sceneObject().setActive(true);
  }
}

void UI_Store_ItemUI::SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent) {
  // Without a button from the scene, one is looked up among the children and kept for later calls.
  if (!buyButton) buyButton = sceneObject().getComponentInChildren<GUI_Button>(true);
  if (GUI_Button* b = buyButton.get()) b->SetNewListener(std::move(clickEvent));
}

FARSHOT_REGISTER(UI_Store_ItemUI) {
  eng::registerComponent<UI_Store_ItemUI>("UI_Store_ItemUI")
      .field("buyButton", &UI_Store_ItemUI::buyButton)
      .field("icon", &UI_Store_ItemUI::icon)
      .field("buyIcon", &UI_Store_ItemUI::buyIcon)
      .field("price", &UI_Store_ItemUI::price)
      .field("itemName", &UI_Store_ItemUI::itemName)
      .field("getCount", &UI_Store_ItemUI::getCount)
      .field("m_data", &UI_Store_ItemUI::m_data);
}

}  // namespace farshot
