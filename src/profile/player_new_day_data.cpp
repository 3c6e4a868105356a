/*
 * Sets the daily counters to a new day's values and tells the engine's type registry how each is
 * named, stored and reported. Reset() changes memory only: the new values reach the preferences
 * when the profile is next saved. The registered table is what ties a member to its key, so a
 * counter added to the struct needs an entry here and a line in Reset().
 */
#include "profile/player_new_day_data.h"

#include "engine/scene/type_registry.h"
#include "profile/save_keys.h"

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
  namespace k = save_keys;
  // Field names and stored keys differ: videoGetGold is kept as "Player_VideoGetGold", and
  // buyDailyDiamondGoods as "BuyDailyDiamondGoods" without that prefix.
  eng::registerRecord<PlayerNewDayData>("PlayerNewDayData")
      .field("videoGetGold", &PlayerNewDayData::videoGetGold)
      .stored(k::kVideoGetGold)
      .reported()
      .field("videoGetDiamond", &PlayerNewDayData::videoGetDiamond)
      .stored(k::kVideoGetDiamond)
      .reported()
      .field("videoGetEnergy", &PlayerNewDayData::videoGetEnergy)
      .stored(k::kVideoGetEnergy)
      .reported()
      .field("videoGetMoves", &PlayerNewDayData::videoGetMoves)
      .stored(k::kVideoGetMoves)
      .reported()
      .field("videoGetSpinWheel", &PlayerNewDayData::videoGetSpinWheel)
      .stored(k::kVideoGetSpinWheel)
      .reported()
      .field("spinWheelCount", &PlayerNewDayData::spinWheelCount)
      .stored(k::kSpinWheelCount)
      .reported()
      .field("completedLevelCount", &PlayerNewDayData::completedLevelCount)
      .stored(k::kCompletedLevelCount)
      .reported()
      .field("completedNewLevelCount", &PlayerNewDayData::completedNewLevelCount)
      .stored(k::kCompletedNewLevelCount)
      .reported()
      .field("getStarCount", &PlayerNewDayData::getStarCount)
      .stored(k::kGetStarCount)
      .reported()
      .field("buyDailyDiamondGoods", &PlayerNewDayData::buyDailyDiamondGoods)
      .stored(k::kBuyDailyDiamondGoods)
      .reported();
}

}  // namespace farshot
