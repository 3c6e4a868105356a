#include "profile/profile_state.h"

#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/device/wall_clock.h"
#include "profile/game_setting_controller.h"
#include "profile/player_data_manager.h"
#include "profile/time_manager.h"

namespace farshot {
namespace {

void writeProfile(nlohmann::json& out) {
  const PlayerDataManager* m = PlayerDataManager::existing();
  out["present"] = m != nullptr;
  if (!m) return;
  out["gold"] = m->gold();
  out["diamond"] = m->diamond();
  out["exp"] = m->exp();
  out["playerLevelData"] = m->playerLevelData();
  out["energy"] = m->energy();
  out["winCount"] = m->winCount();
  out["preWinCount"] = m->preWinCount();
  const PlayerNewDayData& d = m->playerNewDayData();
  out["playerNewDayData"] = {{"videoGetGold", d.videoGetGold},
                             {"videoGetDiamond", d.videoGetDiamond},
                             {"videoGetEnergy", d.videoGetEnergy},
                             {"videoGetMoves", d.videoGetMoves},
                             {"videoGetSpinWheel", d.videoGetSpinWheel},
                             {"spinWheelCount", d.spinWheelCount},
                             {"completedLevelCount", d.completedLevelCount},
                             {"completedNewLevelCount", d.completedNewLevelCount},
                             {"getStarCount", d.getStarCount},
                             {"buyDailyDiamondGoods", d.buyDailyDiamondGoods}};
  out["isNewDay"] = TimeManager::isNewDay();
  out["curRunAppTime"] = TimeManager::curRunAppTime;
  if (TimeManager::loaded()) {
    out["lastCloseAppTime"] = eng::WallClock::format(TimeManager::lastCloseAppTime);
    out["lastGetEnergyTime"] = eng::WallClock::format(TimeManager::lastGetEnergyTime);
  }
}

void writeSettings(nlohmann::json& out) {
  const GameSettingController* s = GameSettingController::existing();
  out["present"] = s != nullptr;
  if (!s) return;
  out["gameOperatingType"] = gameOperatingTypeName(s->gameOperatingType());
}

}  // namespace

void registerProfileState() {
  eng::StateOut::add("profile", writeProfile);
  eng::StateOut::add("settings", writeSettings);
}

}  // namespace farshot
