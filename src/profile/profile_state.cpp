/*
 * Writes two snapshot sections from the profile and settings managers. Each writer asks existing()
 * for its manager, so taking a snapshot creates none, and it stops after "present": false when
 * there is none.
 */
#include "profile/profile_state.h"

#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/device/wall_clock.h"
#include "engine/scene/field_report.h"
#include "profile/game_setting_controller.h"
#include "profile/player_data_manager.h"
#include "profile/time_manager.h"

namespace farshot {
namespace {

void writeProfile(nlohmann::json& out) {
  const PlayerDataManager* m = PlayerDataManager::existing();
  out["present"] = m != nullptr;
  if (!m) return;
  eng::reportFields(*m, out);  // the fields its table marks reported
  out["isNewDay"] = TimeManager::isNewDay();
  out["curRunAppTime"] = TimeManager::curRunAppTime;
  // Before Load() has run these two times hold no stored value, so they are left out instead of
  // being written as dates.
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
  // With the mouse scheme on, controlScheme reads "Mouse" while gameOperatingType still tells the
  // type underneath.
  out["controlScheme"] = s->mouseScheme() ? "Mouse" : gameOperatingTypeName(s->gameOperatingType());
}

}  // namespace

void registerProfileState() {
  eng::StateOut::add("profile", writeProfile);
  eng::StateOut::add("settings", writeSettings);
}

}  // namespace farshot
