#include "profile/time_manager.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/wall_clock.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"
#include "profile/save_keys.h"

namespace farshot {
namespace {

// The stored date-time under `key`; none when absent or unreadable. Text that is no
// date-time (an old format, a hand edit) counts as now, so a bad value can neither grant
// a new day nor stall the energy clock for ever.
std::optional<eng::DateTime> readDateTime(std::string_view key) {
  const std::string text = eng::PrefsStore::instance().getString(key);
  if (text.empty()) return std::nullopt;
  if (auto parsed = eng::WallClock::parse(text)) return parsed;
  eng::log::error("TimeManager: \"", key, "\" holds \"", eng::log::excerpt(text), "\", not a date-time; taking now");
  return std::nullopt;
}

}  // namespace

TimeManager& TimeManager::inter() {
  if (TimeManager* existing = _inter.get()) return *existing;
  eng::World& world = eng::World::current();
  eng::SceneObject& object = world.createObject(std::string(save_keys::kTimeManagerObject));
  TimeManager& manager = object.addComponent<TimeManager>();
  world.keepAcrossLoads(object);
  _inter = &manager;
  return manager;
}

void TimeManager::Init() {
  time = 0;
  curRunAppTime = 0;
  _isNewDay = false;
  Load();
}

void TimeManager::Load() {
  const eng::DateTime now = eng::WallClock::now();
  lastCloseAppTime = readDateTime(save_keys::kLastOpenAppTime).value_or(now);
  // A clock set back reads as a negative span: not a new day.
  if (eng::daysBetween(lastCloseAppTime, now) >= 1.0) _isNewDay = true;

  // Absent or unreadable: the period starts now, and an unreadable text is replaced, so
  // its error is told once, not at every start.
  if (auto energyTime = readDateTime(save_keys::kLastGetEnergyTime))
    lastGetEnergyTime = *energyTime;
  else
    SaveGetEnergyTime();
  eng::PrefsStore::instance().setString(save_keys::kLastOpenAppTime, eng::WallClock::format(now));
  loaded_ = true;
}

int TimeManager::getLastEnergyTimeSpace() {
  // A date years away (a clock reset to year 1) must not wrap the int into a bogus refill.
  const std::int64_t seconds = eng::secondsBetween(lastGetEnergyTime, eng::WallClock::now());
  return static_cast<int>(std::clamp<std::int64_t>(seconds, INT_MIN, INT_MAX));
}

void TimeManager::SaveGetEnergyTime() {
  lastGetEnergyTime = eng::WallClock::now();
  eng::PrefsStore::instance().setString(save_keys::kLastGetEnergyTime,
                                        eng::WallClock::format(lastGetEnergyTime));
}

void TimeManager::update() {
  const float now = static_cast<float>(eng::Time::time());
  if (now - time >= 1.0f) {
    time = now;
    ++curRunAppTime;
  }
  _fpsTime = now - fpsTimeNote;
  fpsTimeNote = now;
}

FARSHOT_REGISTER(TimeManager) {
  eng::registerComponent<TimeManager>("TimeManager")
      .field("time", &TimeManager::time)
      .field("fpsTimeNote", &TimeManager::fpsTimeNote)
      .field("_fpsTime", &TimeManager::_fpsTime);
}

}  // namespace farshot
