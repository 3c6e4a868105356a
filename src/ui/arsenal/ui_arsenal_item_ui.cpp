/*
 * Shows one catalogue record as a list entry. SetItemData copies the record and has UpdateUI draw
 * its icon and its locked or unlocked look, while update() lays the equipped state over that in
 * each frame. The entry holds a copy, so a later change to the catalogue appears only after
 * SetItemData is called again.
 */
#include "ui/arsenal/ui_arsenal_item_ui.h"

#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_materials.h"
#include "ui/arsenal/ui_arsenal_manager_ui.h"
#include "ui/ui_widgets.h"

namespace farshot {

void UI_Arsenal_ItemUI::SetItemData(const ArsenalItemData& data, int id) {
  m_ID = id;
  SetItemData(data);
}

void UI_Arsenal_ItemUI::SetItemData(const ArsenalItemData& data) {
  m_itemData = data;
  UpdateUI();
}

// Entries are reused across pages, so both branches set the gray shader, the text and the lock
// explicitly. A record without an icon leaves the previous image in place.
void UI_Arsenal_ItemUI::UpdateUI() {
  if (!guiMaterials) guiMaterials = getComponent<GUI_Materials>();
  if (m_itemData.itemInfo.icon)
    if (eng::Image* i = iconImage.get()) i->sprite(m_itemData.itemInfo.icon);
  // Hidden until update() has checked the equipment slots for the new item.
  ui::setShown(unlockUI, false);
  if (m_itemData.itemInfo.isUnlock) {
    if (GUI_Materials* m = guiMaterials.get()) m->CancelGrayShader();
    ui::setText(statusText, kUnlockedText);
    ui::setShown(lockUI, false);
  } else {
    if (GUI_Materials* m = guiMaterials.get()) m->SetGrayShader();
    ui::setText(statusText, kLockedText);
    ui::setShown(lockUI, true);
  }
}

// Looks for the button only when none is linked yet. Without any button the listener is dropped
// silently.
void UI_Arsenal_ItemUI::SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent) {
  if (!button) button = sceneObject().getComponentInChildren<GUI_Button>(true);
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(clickEvent));
}

// Polling the slots means that equipping another item needs no message to the entries: the old one
// loses its marker and the new one gains it at their next update.
void UI_Arsenal_ItemUI::update() {
  if (UI_ArsenalManagerUI::IsEauipped(m_itemData)) {
    ui::setShown(unlockUI, true);
    ui::setText(statusText, kEquippedText);
  } else {
    ui::setShown(unlockUI, false);
  }
}

FARSHOT_REGISTER(UI_Arsenal_ItemUI) {
  eng::registerComponent<UI_Arsenal_ItemUI>("UI_Arsenal_ItemUI")
      .field("iconImage", &UI_Arsenal_ItemUI::iconImage)
      .field("button", &UI_Arsenal_ItemUI::button)
      .field("statusText", &UI_Arsenal_ItemUI::statusText)
      .field("lockUI", &UI_Arsenal_ItemUI::lockUI)
      .field("unlockUI", &UI_Arsenal_ItemUI::unlockUI)
      .field("m_itemData", &UI_Arsenal_ItemUI::m_itemData)
      .field("m_ID", &UI_Arsenal_ItemUI::m_ID)
      .field("guiMaterials", &UI_Arsenal_ItemUI::guiMaterials);
}

}  // namespace farshot
