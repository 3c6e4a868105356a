/*
 * Picks the day's counter that matches showType and writes both labels from it each frame, so a
 * newly counted video shows without any event.
 */
#include "ui/store/ui_show_video_bouns_info.h"

#include "engine/scene/type_registry.h"
#include "profile/player_data_manager.h"
#include "ui/ui_widgets.h"

namespace farshot {

void UI_ShowVideoBounsInfo::update() {
  const PlayerNewDayData& today = PlayerDataManager::inter().playerNewDayData();
  int taken = 0;
  // Stands for Diamond, Moves and Energy, which show \"X1\"; Gold alone replaces it with the
  // profile's quota.
  int reward = 1;
  switch (showType) {
    case ShowType::Gold:
      taken = today.videoGetGold;
      reward = PlayerDataManager::GetVideoGoldQuota;
      break;
    case ShowType::Diamond: taken = today.videoGetDiamond; break;
    case ShowType::Moves: taken = today.videoGetMoves; break;
    case ShowType::Energy: taken = today.videoGetEnergy; break;
  }
  // With 3 videos taken the label reads 7, from 10 - 3.
  ui::setText(countText, std::to_string(kVideosPerDay - taken));
  ui::setText(getCountText, "X" + std::to_string(reward));
}

FARSHOT_REGISTER(UI_ShowVideoBounsInfo) {
  using S = UI_ShowVideoBounsInfo::ShowType;
  eng::registerEnum<S>({{"Gold", S::Gold}, {"Diamond", S::Diamond}, {"Moves", S::Moves}, {"Energy", S::Energy}});
  eng::registerComponent<UI_ShowVideoBounsInfo>("UI_ShowVideoBounsInfo")
      .field("showType", &UI_ShowVideoBounsInfo::showType)
      .field("countText", &UI_ShowVideoBounsInfo::countText)
      .field("getCountText", &UI_ShowVideoBounsInfo::getCountText);
}

}  // namespace farshot
