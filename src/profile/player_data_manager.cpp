#include "profile/player_data_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/field_store.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"
#include "profile/save_keys.h"
#include "profile/time_manager.h"

namespace farshot {
namespace {

// A stored amount below 0 can only come from outside the game (a hand edit, an old
// build); the setters never store one.
void clampStoredNegative(std::string_view key, int& value) {
  if (value >= 0) return;
  eng::log::error("PlayerDataManager: \"", key, "\" holds ", value, "; reading it as 0");
  value = 0;
}

}  // namespace

int addClamped(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

PlayerDataManager& PlayerDataManager::inter() {
  if (PlayerDataManager* existing = _inter.get()) return *existing;
  eng::World& world = eng::World::current();
  eng::SceneObject& object = world.createObject(std::string(save_keys::kPlayerDataManagerObject));
  PlayerDataManager& manager = object.addComponent<PlayerDataManager>();
  world.keepAcrossLoads(object);
  _inter = &manager;
  manager.Load();
  return manager;
}

void PlayerDataManager::energy(int value) {
  // ">=" rather than "== 5": energy above the cap (a bonus) spent straight to below it
  // must start a fresh period, or the refill would pay out the whole time since the last.
  if (value > _energy || _energy >= maxEnergy) TimeManager::SaveGetEnergyTime();
  _energy = std::max(0, value);
  Save();
  if (_energy > maxEnergy) _energy = maxEnergy;
}

void PlayerDataManager::gold(int value) {
  _gold = std::max(0, value);
  Save();
}

void PlayerDataManager::diamond(int value) {
  _diamond = std::max(0, value);
  Save();
}

void PlayerDataManager::exp(int value) {
  if (value < 0) return;
  _exp = value;
  Save();
}

void PlayerDataManager::winCount(int value) {
  if (value == _winCount) return;
  _preWinCount = _winCount;
  _winCount = std::max(0, value);
  Save();
}

void PlayerDataManager::GetGoldForVideo() {
  ++_playerNewDayData.videoGetGold;
  gold(addClamped(_gold, GetVideoGoldQuota));
}

void PlayerDataManager::GetDiamondForVideo() {
  ++_playerNewDayData.videoGetDiamond;
  diamond(addClamped(_diamond, GetVideoDiamondQuota));
}

void PlayerDataManager::GetEnergyForVideo() {
  ++_playerNewDayData.videoGetEnergy;
  energy(addClamped(_energy, GetVideoEnergyQuota));
}

void PlayerDataManager::GetSpinWheelForVideo() {
  ++_playerNewDayData.videoGetSpinWheel;
  Save();
}

void PlayerDataManager::BuyDailyDiamondGoods() {
  // Offers left cannot go below none.
  _playerNewDayData.buyDailyDiamondGoods = std::max(0, _playerNewDayData.buyDailyDiamondGoods - 1);
  Save();
}

void PlayerDataManager::SetSpinWheelCount(int changeValidate) {
  _playerNewDayData.spinWheelCount =
      std::max(0, addClamped(_playerNewDayData.spinWheelCount, changeValidate));
  Save();
}

void PlayerDataManager::BounsEnergy(int bounsCount) {
  if (bounsCount < 1) return;
  _energy = addClamped(_energy, bounsCount);
  Save();
}

std::array<int, 3> PlayerDataManager::levelDataFor(int exp) {
  const auto total = [](int k) { return 50 * k * k + 300; };
  int level = 0;
  int into = 0;
  while (level < kTopLevel) {
    if (exp < total(level)) break;
    into = exp - total(level);
    ++level;
  }
  // Before the first threshold the bar counts from 0 to it, like every later level. (Giving
  // the experience still missing as the span would leave the bar empty and shrink its end.)
  if (level == 0) return {0, exp, total(0)};
  if (level == kTopLevel) return {level, into, 0};
  return {level, into, total(level) - total(level - 1)};
}

void PlayerDataManager::Load() {
  // What is stored, and under which key, is the field table's (the registration below).
  eng::loadStoredFields(*this, eng::PrefsStore::instance());
  clampStoredNegative(save_keys::kPlayerEnergy, _energy);
  clampStoredNegative(save_keys::kPlayerGold, _gold);
  clampStoredNegative(save_keys::kPlayerExp, _exp);
  clampStoredNegative(save_keys::kPlayerDiamond, _diamond);
  clampStoredNegative(save_keys::kPlayerWinCount, _winCount);
  _preWinCount = _winCount;
}

void PlayerDataManager::Save() const { eng::saveStoredFields(*this, eng::PrefsStore::instance()); }

void PlayerDataManager::Init() {
  Load();
  if (TimeManager::isNewDay()) {
    _playerNewDayData.Reset();
    Save();
  }
}

void PlayerDataManager::update() {
  if (_energy > maxEnergy - 1 || !TimeManager::loaded()) return;
  const int seconds = TimeManager::getLastEnergyTimeSpace();
  if (seconds < 0) {
    // The clock went back past the period's start: start the period again from now rather
    // than wait, possibly for years, for the clock to catch up.
    // Negated in 64 bits: the span is clamped to INT_MIN for a date decades ahead.
    eng::log::error("PlayerDataManager: the wall clock is ", -std::int64_t{seconds},
                    " s before the energy period's start; the period starts again now");
    TimeManager::SaveGetEnergyTime();
    return;
  }
  if (seconds <= getEnergyTime) return;
  _energy = std::min(maxEnergy, _energy + seconds / getEnergyTime);
  TimeManager::SaveGetEnergyTime();
  Save();
}

FARSHOT_REGISTER(PlayerDataManager) {
  // Every stored key is written by each save; the new day's counters are stored by their
  // record's table (player_new_day_data.cpp).
  namespace k = save_keys;
  eng::registerComponent<PlayerDataManager>("PlayerDataManager")
      .field("_energy", &PlayerDataManager::_energy)
      .stored(k::kPlayerEnergy)
      .reported("energy")
      .field("_gold", &PlayerDataManager::_gold)
      .stored(k::kPlayerGold)
      .reported("gold")
      .field("_diamond", &PlayerDataManager::_diamond)
      .stored(k::kPlayerDiamond)
      .reported("diamond")
      .field("_exp", &PlayerDataManager::_exp)
      .stored(k::kPlayerExp)
      .reported("exp")
      .field("_preWinCount", &PlayerDataManager::_preWinCount)
      .reported("preWinCount")
      .field("_winCount", &PlayerDataManager::_winCount)
      .stored(k::kPlayerWinCount)
      .reported("winCount")
      .field("_playerNewDayData", &PlayerDataManager::_playerNewDayData)
      .reported("playerNewDayData")
      .reportedValue("playerLevelData", &PlayerDataManager::playerLevelData);
}

}  // namespace farshot
