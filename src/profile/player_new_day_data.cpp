#include "profile/player_new_day_data.h"

#include "engine/scene/type_registry.h"

namespace farshot {

void PlayerNewDayData::Reset() {
  videoGetGold = 0;
  videoGetDiamond = 0;
  videoGetEnergy = 0;
  videoGetMoves = 0;
  videoGetSpinWheel = 0;
  spinWheelCount = 2;
  completedLevelCount = 0;
  completedNewLevelCount = 0;
  getStarCount = 0;
  buyDailyDiamondGoods = 1;
}

FARSHOT_REGISTER(PlayerNewDayData) {
  eng::registerRecord<PlayerNewDayData>("PlayerNewDayData")
      .field("videoGetGold", &PlayerNewDayData::videoGetGold)
      .field("videoGetDiamond", &PlayerNewDayData::videoGetDiamond)
      .field("videoGetEnergy", &PlayerNewDayData::videoGetEnergy)
      .field("videoGetMoves", &PlayerNewDayData::videoGetMoves)
      .field("videoGetSpinWheel", &PlayerNewDayData::videoGetSpinWheel)
      .field("spinWheelCount", &PlayerNewDayData::spinWheelCount)
      .field("completedLevelCount", &PlayerNewDayData::completedLevelCount)
      .field("completedNewLevelCount", &PlayerNewDayData::completedNewLevelCount)
      .field("getStarCount", &PlayerNewDayData::getStarCount)
      .field("buyDailyDiamondGoods", &PlayerNewDayData::buyDailyDiamondGoods);
}

}  // namespace farshot
