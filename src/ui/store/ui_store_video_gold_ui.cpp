#include "ui/store/ui_store_video_gold_ui.h"

#include "ads/advertising_script.h"
#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_button.h"
#include "profile/player_data_manager.h"
#include "ui/menus/ui_tips_ui.h"

namespace farshot {

void UI_Store_VideoGoldUI::onStart() {
  if (GUI_Button* b = watchButton.get()) b->SetNewListener(this, &UI_Store_VideoGoldUI::watchButton_OnClick);
}

void UI_Store_VideoGoldUI::tip(const char* text) {
  lastTip = text;
  if (UI_TipsUI* tips = UI_TipsUI::instance()) tips->Show(text);
}

void UI_Store_VideoGoldUI::watchButton_OnClick(eng::SceneObject*) {
  if (!PlayerDataManager::inter().canGetGoldForVideo()) return tip(kTipNoneLeft);
  AdvertisingScript* ads = AdvertisingScript::Instance();
  // The grant runs only if this offer still exists when the video ends; the limit is asked
  // again then, since another video may have paid in between.
  const bool playing = ads && ads->ShowRewadedAd(*this, [this] {
    PlayerDataManager& player = PlayerDataManager::inter();
    if (!player.canGetGoldForVideo()) return tip(kTipNoneLeft);
    player.GetGoldForVideo();
    tip(kTipPaid);
  });
  if (!playing) tip(kTipNoVideo);
}

FARSHOT_REGISTER(UI_Store_VideoGoldUI) {
  eng::registerComponent<UI_Store_VideoGoldUI>("UI_Store_VideoGoldUI")
      .field("watchButton", &UI_Store_VideoGoldUI::watchButton);
}

}  // namespace farshot
