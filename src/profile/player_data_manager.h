#pragma once
// PlayerDataManager: the player's profile: gold, diamonds, experience and level, battle
// wins, energy with its refill, and the daily counters. One long-lived object,
// "PlayerDataManger", made and loaded on first use by inter() and kept across scene loads;
// start-up calls Init() after the day clock's Init(). Every change is written at once, all
// profile keys together. Main thread only.
#include <array>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "profile/player_new_day_data.h"

namespace farshot {

// a + b without wrapping: a reward on top of a huge stored value must not turn negative or
// come out as 0.
int addClamped(int a, int b);

class PlayerDataManager : public eng::Component {
 public:
  using PlayerNewDayData = farshot::PlayerNewDayData;

  static constexpr int maxEnergy = 5;
  static constexpr int getEnergyTime = 1800;  // seconds of wall clock per energy point
  static constexpr int maxVideoGetGoldCount = 10;
  static constexpr int maxVideoGetDiamondCount = 10;
  static constexpr int maxVideoGetEnergyCount = 10;
  static constexpr int maxVideoGetMovesCount = 10;
  static constexpr int maxVideoGetSpinWheelCount = 1;
  static constexpr int GetVideoGoldQuota = 100;
  static constexpr int GetVideoDiamondQuota = 1;
  static constexpr int GetVideoEnergyQuota = 1;
  static constexpr int GetVideoMovesQuota = 1;
  static constexpr int GetVideoSpinWheelQuota = 1;
  static constexpr int BuyFullEnergyDiamondQuota = 10;
  // Levels are numbered from 0 here; the top bar shows level + 1.
  static constexpr int kTopLevel = 29;

  // The manager, made and loaded when there is none. Needs a World.
  static PlayerDataManager& inter();
  // The manager if one lives, without making one (state snapshots, optional readers).
  static PlayerDataManager* existing() { return _inter.get(); }
  static inline eng::Ref<PlayerDataManager> _inter;

  int _energy = 0;
  int _gold = 0;
  int _diamond = 0;
  int _exp = 0;
  int _preWinCount = 0;
  int _winCount = 0;
  PlayerNewDayData _playerNewDayData;

  int energy() const { return _energy; }
  // Gaining energy, or spending from full, starts the refill period again. The stored
  // value may exceed maxEnergy; the one in memory does not.
  void energy(int value);
  int gold() const { return _gold; }
  void gold(int value);  // never below 0
  int diamond() const { return _diamond; }
  void diamond(int value);  // never below 0
  int exp() const { return _exp; }
  void exp(int value);  // a negative value is ignored
  int winCount() const { return _winCount; }
  // A change remembers the old count in preWinCount; never below 0.
  void winCount(int value);
  int preWinCount() const { return _preWinCount; }
  void preWinCount(int value) { _preWinCount = value; }  // not stored
  PlayerNewDayData& playerNewDayData() { return _playerNewDayData; }
  const PlayerNewDayData& playerNewDayData() const { return _playerNewDayData; }

  bool isFullEnergy() const { return _energy > maxEnergy - 1; }
  bool canGetGoldForVideo() const { return _playerNewDayData.videoGetGold < maxVideoGetGoldCount; }
  bool canGetEnergyForVideo() const { return _playerNewDayData.videoGetEnergy < maxVideoGetEnergyCount; }
  bool canGetDiamondForVideo() const { return _playerNewDayData.videoGetDiamond < maxVideoGetDiamondCount; }
  bool canSpinWheel() const {
    return _playerNewDayData.spinWheelCount >= 1 ||
           _playerNewDayData.videoGetSpinWheel < maxVideoGetSpinWheelCount;
  }

  void GetGoldForVideo();
  void GetDiamondForVideo();
  void GetEnergyForVideo();
  void GetSpinWheelForVideo();
  void BuyDailyDiamondGoods();
  void SetSpinWheelCount(int changeValidate);
  // Adds energy beyond maxEnergy (a reward); values below 1 do nothing.
  void BounsEnergy(int bounsCount);

  // [level, experience into the level, experience span of the level].
  std::array<int, 3> playerLevelData() const { return levelDataFor(_exp); }
  // The same for any experience total. T(k) = 50·k² + 300 is the total that level k+1
  // needs; level 0 spans 0..T(0); at the top level the span is 0.
  static std::array<int, 3> levelDataFor(int exp);

  void Load();
  void Save() const;
  // Load, then on a new day (TimeManager::isNewDay) reset the daily counters and save.
  void Init();

  // Energy refill: a point per full period since the period's start, up to maxEnergy.
  void update() override;
};

}  // namespace farshot
