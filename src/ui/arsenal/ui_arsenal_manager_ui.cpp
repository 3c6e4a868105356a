/*
 * Drives the arsenal screen from a page number and an item index. ShowItemList refreshes the
 * page's records, fills the pooled entries and then selects item 0; a click on an entry leads to
 * ShowCurrentItem, which copies the record into curShowItem, builds its preview model and sets the
 * buttons. Equipping writes a component pointer into GameController's static slots, and the chosen
 * index is kept in the preferences under one key per page. LoadChooseItem reads those indices back
 * at creation, before any page has been shown.
 */
#include "ui/arsenal/ui_arsenal_manager_ui.h"

#include <array>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/graphic.h"
#include "kit/olo_tools.h"
#include "match/game_controller.h"
#include "profile/save_keys.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_red_dot.h"
#include "ui/ui_widgets.h"

namespace farshot {
namespace {

// Indexed by page number, as are kChooseKeys and the tab and root arrays further down; their order
// must match kGun, kRedDot and kBullet.
struct PageTexts {
  const char* introduction;
  const char* pageName;
};
constexpr std::array<PageTexts, 3> kPageTexts{{
    {"Choose a Gun to play the game.", "GUNS"},
    {"Choose a RedDot to play the game.", "RED DOTS"},
    {"Choose a Bullet to play the game.", "BULLETS"},
}};
// The stored value is an index into the page's list, so reordering a catalogue changes which item
// a saved choice means.
constexpr std::array<std::string_view, 3> kChooseKeys{
    save_keys::kPlayerChooseGunID, save_keys::kPlayerChooseSnipeMirrorID, save_keys::kPlayerChooseBulletID};

// Compares object identity, not names: the slot must point at a component on this very template,
// and an instantiated copy would not match.
template <class Item>
bool slotHolds(const eng::Ref<Item>& slot, const eng::SceneObject* prefab) {
  const Item* item = slot.get();
  return item && &item->sceneObject() == prefab;
}

}  // namespace

void UI_ArsenalManagerUI::onCreate() {
  Olo_ComponentSingletonObject::onCreate();
  if (GUI_Button* b = gunsPageButton.get())
    b->onButtonEventClick.add(this, &UI_ArsenalManagerUI::gunsPageButton_OnClick);
  if (GUI_Button* b = redDotsPageButton.get())
    b->onButtonEventClick.add(this, &UI_ArsenalManagerUI::redDotsPageButton_OnClick);
  if (GUI_Button* b = bulletsPageButton.get())
    b->onButtonEventClick.add(this, &UI_ArsenalManagerUI::bulletsPageButton_OnClick);
  if (GUI_Button* b = buyButton.get())
    b->onButtonEventClick.add(this, &UI_ArsenalManagerUI::buyButton_OnClick);
  if (GUI_Button* b = chooseButton.get())
    b->onButtonEventClick.add(this, &UI_ArsenalManagerUI::chooseButton_OnClick);
  // Runs even if the screen is never opened, so the equipment slots are filled as soon as the menu
  // exists.
  LoadChooseItem();
  placePreviewViewport();
}

void UI_ArsenalManagerUI::placePreviewViewport() {
  eng::Camera* camera = arsenalCamera.get();
  const float width = static_cast<float>(eng::Screen::width());
  if (!camera) return;
  // The width is a divisor below, so zero must not get through.
  if (width <= 0) {
    eng::log::error("UI_ArsenalManagerUI: screen width ", width, "; the preview keeps its viewport");
    return;
  }
  // The preview is laid out for a 1920 x 1080 reference, scaled by the screen's height.
  const float reference = static_cast<float>(eng::Screen::height()) * 1920.0f / 1080.0f;
  // The margins are fractions of the reference width, converted to fractions of the real one. At
  // 1920 x 1080 left is 0.183 and the viewport is 0.79 wide. At 2400 x 1080 the reference is still
  // 1920, so left becomes 0.1464, the right margin 0.0216 and the viewport 0.832 wide: the extra
  // width goes to the preview.
  const float left = 0.183f * reference / width;
  camera->rect(eng::ViewportRect{left, 0.21f, 1.0f - left - 0.027f * reference / width, 0.56f});
}

// Each opening starts on the guns page with its first item, whatever was shown before.
void UI_ArsenalManagerUI::Show() {
  Olo_ComponentSingletonObject::Show();
  ui::setShown(arsenalRoot, true);
  ShowItemList(0);
}

void UI_ArsenalManagerUI::Hide() {
  Olo_ComponentSingletonObject::Hide();
  ui::setShown(arsenalRoot, false);
}

// The pointer refers to the member list itself, so changes made through it, such as InitItemInfo
// or an unlock after buying, stay in the catalogue.
std::vector<ArsenalItemData>* UI_ArsenalManagerUI::pageDatas(int id) {
  switch (id) {
    case ArsenalItemData::kGun:
      return &gunDatas;
    case ArsenalItemData::kRedDot:
      return &redDotDatas;
    case ArsenalItemData::kBullet:
      return &bulletDatas;
  }
  return nullptr;
}

// When the item lacks the component for this type, the slot keeps what it held, so a bad entry
// cannot empty it.
bool UI_ArsenalManagerUI::EquipItem(const ItemData& data, int type) {
  if (type == ArsenalItemData::kGun) {
    ShootingGun* gun = data.gun();
    if (gun) GameController::gunPrefab = gun;
    return gun != nullptr;
  }
  if (type == ArsenalItemData::kRedDot) {
    ShootingRedDot* redDot = data.redDot();
    if (redDot) GameController::redDotPrefab = redDot;
    return redDot != nullptr;
  }
  if (type == ArsenalItemData::kBullet) {
    ShootingBullet* bullet = data.bullet();
    if (bullet) GameController::bulletPrefab = bullet;
    return bullet != nullptr;
  }
  return false;
}

// Checks all three slots regardless of the item's type, which makes it usable before InitItemInfo
// has set m_itemType.
bool UI_ArsenalManagerUI::IsEauipped(const ItemData& data) {
  const eng::SceneObject* prefab = data.itemPrefab.get();
  if (!prefab) return false;
  return slotHolds(GameController::gunPrefab, prefab) || slotHolds(GameController::redDotPrefab, prefab) ||
         slotHolds(GameController::bulletPrefab, prefab);
}

void UI_ArsenalManagerUI::LoadChooseItem() {
  for (int page = 0; page < 3; ++page) {
    const std::vector<ItemData>& datas = *pageDatas(page);
    if (datas.empty()) continue;
    // A player who has never chosen gets index 0, the first item, without an error.
    int stored = eng::PrefsStore::instance().getInt(kChooseKeys[page], 0);
    // An index the catalogue no longer has (an older catalogue, a hand edit) would leave the
    // player without a gun: the page's first item, which everyone owns, stands in.
    if (stored < 0 || stored >= static_cast<int>(datas.size()) || !datas[stored].itemPrefab) {
      eng::log::error("UI_ArsenalManagerUI: \"", kChooseKeys[page], "\" holds ", stored, ", not an item of the ",
                      datas.size(), " on its page; equipping the first");
      // For example, a stored 5 on a page of 4 items equips item 0. The preference itself is not
      // rewritten here. If the first entry has no template either, the slot is left as it was.
      stored = 0;
      if (!datas[0].itemPrefab) continue;
    }
    // The page number serves as the type, because InitItemInfo has not been called for these
    // entries at this point.
    EquipItem(datas[stored], page);
  }
}

// Stores itemID, so type must be that of the item now shown; passing another would save the index
// under the wrong page's key.
void UI_ArsenalManagerUI::SaveChooseItem(int type) {
  if (type < 0 || type >= static_cast<int>(kChooseKeys.size())) return;
  eng::PrefsStore::instance().setInt(kChooseKeys[type], itemID);
}

void UI_ArsenalManagerUI::ShowItemList(int id) {
  std::vector<ItemData>* datas = pageDatas(id);
  if (!datas) {
    eng::log::error("UI_ArsenalManagerUI: no page ", id, "; pages are 0 guns, 1 red dots, 2 bullets");
    return;
  }
  // The pool is shared by all pages. Going from 5 items to 3, entries 3 and 4 stay hidden, since
  // SetItemUIList activates only those it fills.
  for (const auto& entry : itemUIList)
    if (UI_Arsenal_ItemUI* e = entry.get()) e->sceneObject().setActive(false);
  // Must precede ShowCurrentItem, which copies the record and needs its info already loaded.
  SetItemUIList(id);
  ui::setText(introductionText, kPageTexts[id].introduction);
  ui::setText(pageNameText, kPageTexts[id].pageName);
  const std::array<GUI_Button*, 3> tabs{gunsPageButton.get(), redDotsPageButton.get(),
                                        bulletsPageButton.get()};
  SetSelectPageButton(tabs[id]);
  // ShowCurrentItem finds both the list and the model's root through pageID, so it is set first.
  pageID = id;
  ShowCurrentItem(0);
}

// Resets every tab before highlighting one, so the previous selection need not be remembered. A
// null button leaves all of them in the hide color.
void UI_ArsenalManagerUI::SetSelectPageButton(GUI_Button* button) {
  for (GUI_Button* tab : {gunsPageButton.get(), redDotsPageButton.get(), bulletsPageButton.get()})
    if (tab && tab->targetGraphic()) tab->targetGraphic()->color(buttonHideColor);
  if (button && button->targetGraphic()) button->targetGraphic()->color(buttonShowColor);
}

void UI_ArsenalManagerUI::SetItemUIList(int id) {
  std::vector<ItemData>* datas = pageDatas(id);
  if (!datas) return;
  for (int i = 0; i < static_cast<int>(datas->size()); ++i) {
    // May be null when there is no template. The record is still initialised then, because the
    // preview and the buttons use it too.
    UI_Arsenal_ItemUI* entry = GetItemUI(i);
    (*datas)[i].InitItemInfo();
    if (entry) entry->SetItemData((*datas)[i], i);
  }
}

// Returns the active entry for index i, creating it if needed. A new entry is appended at the end,
// so indices must be requested in ascending order from 0, as SetItemUIList does, for list position
// and i to agree.
UI_Arsenal_ItemUI* UI_ArsenalManagerUI::GetItemUI(int i) {
  UI_Arsenal_ItemUI* entry = i < static_cast<int>(itemUIList.size()) ? itemUIList[i].get() : nullptr;
  if (!entry) {
    UI_Arsenal_ItemUI* original = itemUI.get();
    if (!original) {
      eng::log::error("UI_ArsenalManagerUI on ", sceneObject().path(),
                      ": no itemUI template; the list stays empty");
      return nullptr;
    }
    eng::SceneObject* root = itemUIRoot.get();
    eng::SceneObject* copy =
        eng::World::current().instantiate(original->sceneObject(), root ? &root->transform() : nullptr);
    copy->name("Item" + std::to_string(i));
    entry = copy->getComponent<UI_Arsenal_ItemUI>();
    // Set once per created entry and kept through later refills: the handler asks the entry for
    // its ID at click time, so it follows whatever item is listed then. The listener captures this
    // screen and needs it alive when clicked.
    entry->SetNewListener([this](eng::SceneObject* go) { ItemUI_OnClick(go); });
    if (i < static_cast<int>(itemUIList.size()))
      itemUIList[i] = entry;  // the pooled one was destroyed under us
    else
      itemUIList.emplace_back(entry);
  }
  // Needed for reused entries too, since ShowItemList has just deactivated them.
  entry->sceneObject().setActive(true);
  return entry;
}

std::string UI_ArsenalManagerUI::propertyText(float value) {
  std::ostringstream out;
  out << value;
  return "+" + out.str() + "% in game!";
}

// The old model is destroyed before anything else. An index outside the page, as on an empty one,
// then leaves curShowItem, itemID and the texts on the previous item, without a model.
void UI_ArsenalManagerUI::ShowCurrentItem(int index) {
  if (eng::SceneObject* model = curShowModel.get()) eng::World::current().destroy(*model);
  curShowModel = nullptr;
  std::vector<ItemData>* datas = pageDatas(pageID);
  if (datas && index >= 0 && index < static_cast<int>(datas->size())) {
    // This is a copy: buying has to mark both it and the catalogue entry as unlocked.
    curShowItem = (*datas)[index];
    hasShowItem_ = true;
    itemID = index;
    const std::array<eng::SceneObject*, 3> roots{gunRoot.get(), redDotRoot.get(), bulletRoot.get()};
    if (const eng::SceneObject* prefab = curShowItem.m_uiPrefab.get()) {
      // pageID is within 0 to 2 here, because pageDatas gave a list for it. Without a root the
      // model is created with no parent.
      eng::SceneObject* root = roots[pageID];
      curShowModel = eng::World::current().instantiate(*prefab, root ? &root->transform() : nullptr);
    }
  }
  // Until some item has been selected, curShowItem is only a default record with nothing to
  // display.
  if (!hasShowItem_) return;
  const ShootingPropertyValue& property = curShowItem.itemInfo.propertyValue;
  if (eng::Image* icon = propertyValueIcon.get()) icon->sprite(property.icon);
  ui::setText(propertyValueName, property.name.ToString());
  ui::setText(propertyValueText, propertyText(property.value));
  if (eng::SceneObject* model = curShowModel.get()) {
    model->setActive(true);
    // Models come from play templates (the gun's layer); the preview camera draws the stage's.
    if (const eng::SceneObject* root =
            model->transform().parent() ? &model->transform().parent()->sceneObject() : nullptr)
      Olo_Tools::SetLayer(*model, root->layer());
    // Clears the template's own offset and rotation so that the model sits exactly at its root.
    model->transform().localPosition(glm::vec3(0));
    model->transform().localEulerAngles(glm::vec3(0));
  }
  ShowCurrentButton();
}

// Must be called after each change to the shown item's unlock state or to the equipment slots;
// nothing refreshes these buttons per frame. Locked items show the price on the buy button,
// unlocked ones show the choose button.
void UI_ArsenalManagerUI::ShowCurrentButton() {
  GUI_Button* buy = buyButton.get();
  GUI_Button* choose = chooseButton.get();
  if (curShowItem.itemInfo.isUnlock) {
    if (buy) buy->sceneObject().setActive(false);
    if (choose) {
      choose->sceneObject().setActive(true);
      choose->SetText(IsEauipped(curShowItem) ? "Equipped" : "Choose");
    }
  } else {
    if (buy) {
      buy->sceneObject().setActive(true);
      buy->SetText(std::to_string(curShowItem.itemInfo.price));
    }
    if (choose) choose->sceneObject().setActive(false);
  }
}

// The event passes the clicked object, which may lie below the entry, hence the search through its
// parents. The entry is remembered so that a purchase can redraw it.
void UI_ArsenalManagerUI::ItemUI_OnClick(eng::SceneObject* go) {
  UI_Arsenal_ItemUI* entry = go ? go->getComponentInParent<UI_Arsenal_ItemUI>() : nullptr;
  if (!entry) return;
  curShowItemUI = entry;
  ShowCurrentItem(entry->ID());
}

void UI_ArsenalManagerUI::gunsPageButton_OnClick(eng::SceneObject*) { ShowItemList(ArsenalItemData::kGun); }
void UI_ArsenalManagerUI::redDotsPageButton_OnClick(eng::SceneObject*) {
  ShowItemList(ArsenalItemData::kRedDot);
}
void UI_ArsenalManagerUI::bulletsPageButton_OnClick(eng::SceneObject*) {
  ShowItemList(ArsenalItemData::kBullet);
}

// hasShowItem_ is not registered, so a new screen starts with no item shown until ShowCurrentItem
// accepts an index.
FARSHOT_REGISTER(UI_ArsenalManagerUI) {
  eng::registerComponent<UI_ArsenalManagerUI>("UI_ArsenalManagerUI")
      .field("arsenalCamera", &UI_ArsenalManagerUI::arsenalCamera)
      .field("gunDatas", &UI_ArsenalManagerUI::gunDatas)
      .field("redDotDatas", &UI_ArsenalManagerUI::redDotDatas)
      .field("bulletDatas", &UI_ArsenalManagerUI::bulletDatas)
      .field("itemUI", &UI_ArsenalManagerUI::itemUI)
      .field("itemUIRoot", &UI_ArsenalManagerUI::itemUIRoot)
      .field("arsenalRoot", &UI_ArsenalManagerUI::arsenalRoot)
      .field("gunRoot", &UI_ArsenalManagerUI::gunRoot)
      .field("redDotRoot", &UI_ArsenalManagerUI::redDotRoot)
      .field("bulletRoot", &UI_ArsenalManagerUI::bulletRoot)
      .field("propertyValueIcon", &UI_ArsenalManagerUI::propertyValueIcon)
      .field("pageNameText", &UI_ArsenalManagerUI::pageNameText)
      .field("introductionText", &UI_ArsenalManagerUI::introductionText)
      .field("propertyValueName", &UI_ArsenalManagerUI::propertyValueName)
      .field("propertyValueText", &UI_ArsenalManagerUI::propertyValueText)
      .field("gunsPageButton", &UI_ArsenalManagerUI::gunsPageButton)
      .field("redDotsPageButton", &UI_ArsenalManagerUI::redDotsPageButton)
      .field("bulletsPageButton", &UI_ArsenalManagerUI::bulletsPageButton)
      .field("buyButton", &UI_ArsenalManagerUI::buyButton)
      .field("chooseButton", &UI_ArsenalManagerUI::chooseButton)
      .field("buttonShowColor", &UI_ArsenalManagerUI::buttonShowColor)
      .field("buttonHideColor", &UI_ArsenalManagerUI::buttonHideColor)
      .field("itemUIList", &UI_ArsenalManagerUI::itemUIList)
      .field("pageID", &UI_ArsenalManagerUI::pageID)
      .field("itemID", &UI_ArsenalManagerUI::itemID)
      .field("curShowItem", &UI_ArsenalManagerUI::curShowItem)
      .field("curShowItemUI", &UI_ArsenalManagerUI::curShowItemUI)
      .field("curShowModel", &UI_ArsenalManagerUI::curShowModel);
}

}  // namespace farshot
