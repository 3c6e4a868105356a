/*
 * Keeps one owned count per booster type in the preferences. The type picks the identifier, key()
 * turns it into the preferences key, and Load(), Save() and ChangeCount() work on that entry. A
 * type outside the enumeration yields an empty key, and then the count lives in this component
 * only.
 */
#include "profile/shooting_game_booster.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"
#include "profile/save_keys.h"

namespace farshot {

std::string_view ShootingGameBooster::boosterTypeName(BoosterType type) {
  switch (type) {
    case BoosterType::ClearWind:
      return "ClearWind";
    case BoosterType::MaxZoom:
      return "MaxZoom";
    case BoosterType::ScoreBouns:
      return "ScoreBouns";
  }
  // Reached by a number cast to the enumeration that matches no case; key() tests for this empty
  // text.
  return "";
}

std::string ShootingGameBooster::key() const {
  const std::string_view name = boosterTypeName(type);
  if (name.empty()) {
    eng::log::error("ShootingGameBooster on '", sceneObject().name(), "': booster type ",
                    static_cast<int>(type),
                    " is none of ClearWind, MaxZoom, ScoreBouns; its count is not stored");
    return {};
  }
  return save_keys::boosterCount(name);
}

void ShootingGameBooster::Load() {
  const std::string k = key();
  m_count = k.empty() ? 0 : eng::PrefsStore::instance().getInt(k, 0);
}

// Writes the count held here without reading the stored one first, unlike ChangeCount().
void ShootingGameBooster::Save() {
  const std::string k = key();
  if (!k.empty()) eng::PrefsStore::instance().setInt(k, m_count);
}

void ShootingGameBooster::ChangeCount(int changeValue) {
  eng::PrefsStore& store = eng::PrefsStore::instance();
  const std::string k = key();
  const int current = k.empty() ? m_count : store.getInt(k, 0);
  // The sum is taken in 64 bits so that it cannot overflow before the clamp: 3 stored with -5
  // gives 0, and INT_MAX with +1 stays INT_MAX.
  m_count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{current} + changeValue, 0, INT_MAX));
  if (!k.empty()) store.setInt(k, m_count);
}

FARSHOT_REGISTER(ShootingGameBooster) {
  using T = ShootingGameBooster::BoosterType;
  // Scene files name the types by the same identifiers the keys are built from.
  const auto named = [](T t) { return std::pair{ShootingGameBooster::boosterTypeName(t), t}; };
  eng::registerEnum<T>({named(T::ClearWind), named(T::MaxZoom), named(T::ScoreBouns)});
  eng::registerComponent<ShootingGameBooster>("ShootingGameBooster")
      .field("type", &ShootingGameBooster::type)
      .field("icon", &ShootingGameBooster::icon)
      .field("m_count", &ShootingGameBooster::m_count);
}

}  // namespace farshot
