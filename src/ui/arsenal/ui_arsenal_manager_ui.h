#pragma once
// UI_ArsenalManagerUI: the menu's arsenal screen, a singleton the tab bar shows and hides.
// Three pages (guns, red dots, bullets) of catalogue entries whose item templates carry the
// item components; the player buys locked items with gold and equips one item per page.
// The equipped index per page is stored, and on creation (every time the menu scene loads)
// the stored choices are put back into the game controller's equipment slots.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "kit/olo_component_singleton_object.h"
#include "ui/arsenal/ui_arsenal_item_data.h"
#include "ui/arsenal/ui_arsenal_item_ui.h"

namespace eng {
class Camera;
}

namespace farshot {

class UI_ArsenalManagerUI : public Olo_ComponentSingletonObject<UI_ArsenalManagerUI> {
 public:
  using ItemData = ArsenalItemData;
  using ItemInfo = ArsenalItemInfo;

  eng::Ref<eng::Camera> arsenalCamera;  // renders the model preview into part of the screen
  std::vector<ItemData> gunDatas;       // the pages, in display order
  std::vector<ItemData> redDotDatas;
  std::vector<ItemData> bulletDatas;
  eng::Ref<UI_Arsenal_ItemUI> itemUI;  // entry template
  eng::Ref<eng::SceneObject> itemUIRoot;
  eng::Ref<eng::SceneObject> arsenalRoot;  // the 3D preview stage
  eng::Ref<eng::SceneObject> gunRoot;
  eng::Ref<eng::SceneObject> redDotRoot;
  eng::Ref<eng::SceneObject> bulletRoot;
  eng::Ref<eng::Image> propertyValueIcon;
  eng::Ref<eng::Text> pageNameText;
  eng::Ref<eng::Text> introductionText;
  eng::Ref<eng::Text> propertyValueName;
  eng::Ref<eng::Text> propertyValueText;
  eng::Ref<GUI_Button> gunsPageButton;
  eng::Ref<GUI_Button> redDotsPageButton;
  eng::Ref<GUI_Button> bulletsPageButton;
  eng::Ref<GUI_Button> buyButton;
  eng::Ref<GUI_Button> chooseButton;
  eng::Color buttonShowColor = eng::Color::white();
  eng::Color buttonHideColor = eng::Color::black();
  std::vector<eng::Ref<UI_Arsenal_ItemUI>> itemUIList;  // pooled entries
  int pageID = 0;
  int itemID = 0;
  ItemData curShowItem;
  eng::Ref<UI_Arsenal_ItemUI> curShowItemUI;
  eng::Ref<eng::SceneObject> curShowModel;

  void onCreate() override;
  void Show() override;
  void Hide() override;

  // True when the object of the gun, scope or bullet slot (each only if set) is the item's.
  static bool IsEauipped(const ItemData& data);

  void ShowItemList(int id);
  void SetSelectPageButton(GUI_Button* button);
  void SetItemUIList(int id);
  UI_Arsenal_ItemUI* GetItemUI(int i);
  void ShowCurrentItem(int index);
  void ShowCurrentButton();
  void LoadChooseItem();
  void SaveChooseItem(int type);

  void ItemUI_OnClick(eng::SceneObject* go);
  void gunsPageButton_OnClick(eng::SceneObject* go);
  void redDotsPageButton_OnClick(eng::SceneObject* go);
  void bulletsPageButton_OnClick(eng::SceneObject* go);
  void buyButton_OnClick(eng::SceneObject* go);
  void chooseButton_OnClick(eng::SceneObject* go);

  // The list of a page (0 guns, 1 red dots, 2 bullets); null for any other number.
  std::vector<ItemData>* pageDatas(int id);
  bool hasShowItem() const { return hasShowItem_; }
  // "+" + value + "% in game!", the value in the shortest form (15, 12.5).
  static std::string propertyText(float value);

 private:
  // Puts the item's component of the given page type into the game controller's matching
  // slot; false when the item has no such component.
  static bool EquipItem(const ItemData& data, int type);
  void placePreviewViewport();
  bool hasShowItem_ = false;
};

}  // namespace farshot
