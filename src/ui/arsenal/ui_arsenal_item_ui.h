#pragma once
// UI_Arsenal_ItemUI: one entry of the arsenal's item list, pooled by UI_ArsenalManagerUI and
// re-filled whenever a page is shown. Grayed with "Lock" until its item is bought; every
// frame it shows the equipped marker (unlockUI) while its item sits in an equipment slot.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "ui/arsenal/ui_arsenal_item_data.h"

namespace farshot {

class GUI_Materials;

class UI_Arsenal_ItemUI : public eng::Component {
 public:
  static constexpr const char* kUnlockedText = "Bullet";
  static constexpr const char* kLockedText = "Lock";
  static constexpr const char* kEquippedText = "Eauipped";

  eng::Ref<eng::Image> iconImage;
  eng::Ref<GUI_Button> button;
  eng::Ref<eng::Text> statusText;
  eng::Ref<eng::SceneObject> lockUI;
  eng::Ref<eng::SceneObject> unlockUI;  // the equipped marker
  ArsenalItemData m_itemData;
  int m_ID = 0;  // index in the page
  eng::Ref<GUI_Materials> guiMaterials;

  int ID() const { return m_ID; }
  const ArsenalItemData& itemData() const { return m_itemData; }

  void SetItemData(const ArsenalItemData& data, int id);
  void SetItemData(const ArsenalItemData& data);
  void UpdateUI();
  void SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent);

  // An entry that stops being equipped keeps "Eauipped" until it is filled again.
  void update() override;
};

}  // namespace farshot
