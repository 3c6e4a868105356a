#pragma once
// PlayerNewDayData: the profile's counters that start again every day (rewarded videos
// watched, wheel spins and daily offers left, levels and stars of the day). A plain record
// owned by PlayerDataManager, stored with the rest of the profile.
namespace farshot {

struct PlayerNewDayData {
  int videoGetGold = 0;
  int videoGetDiamond = 0;
  int videoGetEnergy = 0;
  int videoGetMoves = 0;
  int videoGetSpinWheel = 0;
  int spinWheelCount = 1;  // free spins left today
  int completedLevelCount = 0;
  int completedNewLevelCount = 0;
  int getStarCount = 0;
  int buyDailyDiamondGoods = 1;  // daily diamond offers left today

  // The values of a new day (two free spins, where a new record has one).
  void Reset();
};

}  // namespace farshot
