#pragma once
// UI_Store_ItemUI: one offer's entry in the store screen, copied from the entry template by
// UI_StoreManagerUI, which also takes its buy clicks.
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "levels/store_item_data.h"

namespace farshot {

class UI_Store_ItemUI : public eng::Component {
 public:
  static constexpr float kIconSide = 256;
  static constexpr glm::vec2 kCoinPriceAnchor{14, 0};  // leaves room for the coin

  eng::Ref<GUI_Button> buyButton;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Image> buyIcon;
  eng::Ref<eng::Text> price;
  eng::Ref<eng::Text> itemName;
  eng::Ref<eng::Text> getCount;
  StoreItemData m_data;

  const StoreItemData& getData() const { return m_data; }

  void SetData(const StoreItemData& data);
  void SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent);
};

}  // namespace farshot
