/*
 * Clones the entry template once per booster offer and gives each clone its data and a click
 * listener. A click comes back as a scene object, from which the entry, its offer and then the
 * purchase answer are found.
 */
#include "ui/store/ui_store_manager_ui.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "levels/store_item_manager.h"
#include "ui/menus/ui_tips_ui.h"

namespace farshot {

void UI_StoreManagerUI::onStart() {
  StoreItemManager* manager = itemManager.get();
  UI_Store_ItemUI* original = itemUI.get();
  if (!manager || !original) {
    eng::log::error("UI_StoreManagerUI on ", sceneObject().path(), ": no itemManager or itemUI; the store is empty");
    return;
  }
  const auto& pool = manager->gameBoosterDatas();
  for (int i = 0; i < pool.itemCount(); ++i) {
    eng::SceneObject* copy = eng::World::current().instantiate(original->sceneObject(), boosterUIRoot.get());
    // Names count from 0 in catalogue order: Item0, Item1 and so on.
    copy->name("Item" + std::to_string(i));
    copy->setActive(true);
    auto* entry = copy->getComponent<UI_Store_ItemUI>();
    // The pointer is used unchecked, so each index below itemCount must yield an offer.
    entry->SetData(*pool.GetItemData(i));
    entry->SetNewListener([this](eng::SceneObject* go) { ItemUI_OnClick(go); });
    boosterItems.emplace_back(entry);
  }
}

void UI_StoreManagerUI::ItemUI_OnClick(eng::SceneObject* go) {
  // Searches upwards, because the click comes from the button, which may sit below the entry.
  auto* entry = go ? go->getComponentInParent<UI_Store_ItemUI>() : nullptr;
  if (!entry) return;
  const StoreItemData& data = entry->getData();
  if (data.buyType() != StoreItemData::StoreItemBuyType::Coin) return;
  const StoreItemManager::PurchaseResult result = StoreItemManager::Purchase(data);
  // An empty answer leaves lastTip and the banner as they were.
  if (result.tip.empty()) return;
  lastTip = result.tip;
  if (UI_TipsUI* tips = UI_TipsUI::instance()) tips->Show(result.tip);
}

int UI_StoreManagerUI::GetItemUIID(const UI_Store_ItemUI* entry) const {
  // A null entry never matches, even where a stored reference has gone null. The first entry also
  // gives 0, so 0 alone does not prove a match.
  for (std::size_t i = 0; i < boosterItems.size(); ++i)
    if (entry && boosterItems[i].get() == entry) return static_cast<int>(i);
  return 0;
}

FARSHOT_REGISTER(UI_StoreManagerUI) {
  eng::registerComponent<UI_StoreManagerUI>("UI_StoreManagerUI")
      .field("itemUI", &UI_StoreManagerUI::itemUI)
      .field("boosterUIRoot", &UI_StoreManagerUI::boosterUIRoot)
      .field("itemManager", &UI_StoreManagerUI::itemManager)
      .field("boosterItems", &UI_StoreManagerUI::boosterItems);
}

}  // namespace farshot
