/*
 * Lets a script change the profile through the managers and components themselves, so the setters
 * and the key building run as in play. Each handler first reads its arguments, then acts; a false
 * return comes with an error text and before any change is made. Boosters and items are reached
 * through a component on a short-lived object, since their state lives in the preferences.
 */
#include "profile/profile_commands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/script.h"
#include "engine/core/world.h"
#include "profile/player_data_manager.h"
#include "profile/shooting_game_booster.h"
#include "profile/shooting_item.h"

namespace farshot {
namespace {

// Takes whole numbers only, negative ones included: 5 and -5 pass, while 5.0, "5" and a missing
// value are refused with out untouched.
bool readInt(const nlohmann::json& step, int& out, std::string& error) {
  const auto it = step.find("value");
  if (it == step.end() || !it->is_number_integer()) {
    error = "needs an integer \"value\"";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool readText(const nlohmann::json& step, const char* name, std::string& out, std::string& error) {
  const auto it = step.find(name);
  if (it == step.end() || !it->is_string()) {
    error = std::string("needs a text \"") + name + "\"";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool profileSet(const nlohmann::json& step, std::string& error) {
  std::string field;
  int value = 0;
  if (!readText(step, "field", field, error) || !readInt(step, value, error)) return false;
  PlayerDataManager& m = PlayerDataManager::inter();
  if (field == "gold")
    m.gold(value);
  else if (field == "diamond")
    m.diamond(value);
  else if (field == "exp")
    m.exp(value);
  else if (field == "winCount")
    m.winCount(value);
  else if (field == "energy")
    m.energy(value);
  else {
    error = "unknown field \"" + field + "\" (gold, diamond, exp, winCount, energy)";
    return false;
  }
  return true;
}

// Compares with the same identifiers the booster keys are built from, case included; out keeps its
// value when none matches.
bool boosterType(const std::string& name, ShootingGameBooster::BoosterType& out) {
  for (auto t : {ShootingGameBooster::BoosterType::ClearWind, ShootingGameBooster::BoosterType::MaxZoom,
                 ShootingGameBooster::BoosterType::ScoreBouns})
    if (ShootingGameBooster::boosterTypeName(t) == name) {
      out = t;
      return true;
    }
  return false;
}

// A throw-away object carries the component for the one call, as a template object would.
template <class T, class F>
void withTemporary(const std::string& name, F&& call) {
  eng::World& world = eng::World::current();
  eng::SceneObject& object = world.createObject(name);
  // The component exists only during this call, so the callable must not keep a reference to it.
  call(object.addComponent<T>());
  world.destroy(object);
}

bool boosterChange(const nlohmann::json& step, std::string& error) {
  std::string typeName;
  int value = 0;
  if (!readText(step, "type", typeName, error) || !readInt(step, value, error)) return false;
  ShootingGameBooster::BoosterType type{};
  if (!boosterType(typeName, type)) {
    error = "unknown booster type \"" + typeName + "\" (ClearWind, MaxZoom, ScoreBouns)";
    return false;
  }
  withTemporary<ShootingGameBooster>("Booster" + typeName, [&](ShootingGameBooster& b) {
    // The type must be set before Load(), because the key is built from it.
    b.type = type;
    b.Load();
    b.ChangeCount(value);
  });
  return true;
}

bool itemUnlock(const nlohmann::json& step, std::string& error) {
  std::string name;
  if (!readText(step, "name", name, error)) return false;
  if (name.empty()) {
    error = "an item needs a name";
    return false;
  }
  // The object's name completes the key: "Gun02" with the default prefix stores 1 under
  // "UnlockGun02".
  withTemporary<ShootingItem>(name, [](ShootingItem& item) { item.Unlock(); });
  return true;
}

}  // namespace

void registerProfileCommands() {
  eng::ScriptCommands::add("profile_set", profileSet);
  eng::ScriptCommands::add("booster_change", boosterChange);
  eng::ScriptCommands::add("item_unlock", itemUnlock);
}

}  // namespace farshot
