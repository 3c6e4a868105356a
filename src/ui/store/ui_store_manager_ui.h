#pragma once
// UI_StoreManagerUI: the menu's store screen, a singleton screen the tab bar shows and
// hides. When first shown it lists one entry per booster offer of its catalogue; a buy
// click applies the catalogue's purchase rule and shows the answer in the tip banner.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "kit/olo_component_singleton_object.h"
#include "ui/store/ui_store_item_ui.h"

namespace farshot {

class StoreItemManager;

class UI_StoreManagerUI : public Olo_ComponentSingletonObject<UI_StoreManagerUI> {
 public:
  eng::Ref<UI_Store_ItemUI> itemUI;  // entry template
  eng::Ref<eng::Transform> boosterUIRoot;
  eng::Ref<StoreItemManager> itemManager;
  std::vector<eng::Ref<UI_Store_ItemUI>> boosterItems;
  std::string lastTip;  // the last purchase answer shown

  void onStart() override;
  void ItemUI_OnClick(eng::SceneObject* go);
  // Index of `entry` in boosterItems; 0 when it is not there.
  int GetItemUIID(const UI_Store_ItemUI* entry) const;
};

}  // namespace farshot
