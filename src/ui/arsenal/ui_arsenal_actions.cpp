// The arsenal's two action buttons: buying the shown item with gold and equipping it.
#include "engine/core/log.h"
#include "profile/player_data_manager.h"
#include "ui/arsenal/ui_arsenal_manager_ui.h"
#include "ui/menus/ui_tips_ui.h"

namespace farshot {

void UI_ArsenalManagerUI::buyButton_OnClick(eng::SceneObject*) {
  if (!hasShowItem_ || curShowItem.itemInfo.isUnlock) return;
  // Without an item template there is nothing to own: take no gold for it.
  if (!curShowItem.itemPrefab) {
    eng::log::error("UI_ArsenalManagerUI: the shown item has no itemPrefab; nothing to buy");
    return;
  }
  PlayerDataManager& profile = PlayerDataManager::inter();
  if (profile.gold() < curShowItem.itemInfo.price) {
    if (UI_TipsUI* tips = UI_TipsUI::instance()) tips->Show();
    return;
  }
  profile.gold(profile.gold() - curShowItem.itemInfo.price);
  profile.Save();
  curShowItem.Unlock();
  if (std::vector<ItemData>* datas = pageDatas(pageID))
    if (itemID < static_cast<int>(datas->size()) && (*datas)[itemID].itemPrefab == curShowItem.itemPrefab)
      (*datas)[itemID].itemInfo.isUnlock = true;
  ShowCurrentButton();
  // Refresh the entry that lists the shown item: the last clicked one may be listing
  // another item by now (entries are reused across pages).
  UI_Arsenal_ItemUI* entry = curShowItemUI.get();
  if (!entry || entry->ID() != itemID || entry->itemData().itemPrefab != curShowItem.itemPrefab) {
    entry = itemID < static_cast<int>(itemUIList.size()) ? itemUIList[itemID].get() : nullptr;
  }
  if (entry && entry->itemData().itemPrefab == curShowItem.itemPrefab) entry->SetItemData(curShowItem);
}

void UI_ArsenalManagerUI::chooseButton_OnClick(eng::SceneObject*) {
  if (!hasShowItem_) return;
  // The Choose button is hidden for a locked item; a stray call does not equip one either.
  if (!curShowItem.itemInfo.isUnlock) return;
  const int type = curShowItem.itemType();
  EquipItem(curShowItem, type);
  ShowCurrentButton();
  SaveChooseItem(type);
}

}  // namespace farshot
