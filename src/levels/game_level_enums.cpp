/*
 * Translates the level enumerations to and from their identifier text. Organ names come from a
 * table indexed by the enumerator's value, the others from switches, and the registration lists
 * the same names again for scene data. A new enumerator therefore has to be added both to its
 * lookup and to its registration.
 */
#include "levels/game_level_enums.h"

#include <array>

#include "engine/scene/type_registry.h"

namespace farshot {
namespace {

// The order must match the values of ShootingOrganTargetType, since the position is the value:
// entry 3, "Lung", is Lung = 3.
constexpr std::array<std::string_view, 9> kOrganNames = {"Head",     "Neck", "Heart",   "Lung",    "LeftArm",
                                                         "RightArm", "Body", "LeftLeg", "RightLeg"};

}  // namespace

std::string_view organTargetTypeName(ShootingOrganTargetType organ) {
  // A negative value becomes a huge unsigned number, so the single upper bound test rejects both
  // ends.
  const auto i = static_cast<std::size_t>(organ);
  return i < kOrganNames.size() ? kOrganNames[i] : std::string_view{};
}

// The match is exact and case-sensitive: "Heart" is found at index 2, "heart" gives none.
std::optional<ShootingOrganTargetType> organTargetTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kOrganNames.size(); ++i)
    if (kOrganNames[i] == name) return static_cast<ShootingOrganTargetType>(i);
  return std::nullopt;
}

std::string_view gameModeName(ShootingGameMode mode) {
  switch (mode) {
    case ShootingGameMode::Levels:
      return "Levels";
    case ShootingGameMode::Battle:
      return "Battle";
  }
  // Reached only by a value cast from outside the enumeration.
  return "";
}

std::string_view limitTypeName(ShootingGameLimitType limit) {
  switch (limit) {
    case ShootingGameLimitType::Bullet:
      return "Bullet";
    case ShootingGameLimitType::Time:
      return "Time";
  }
  return "";
}

std::string_view goalTypeName(ShootingGameGoalType goal) {
  switch (goal) {
    case ShootingGameGoalType::Score:
      return "Score";
    case ShootingGameGoalType::Kill:
      return "Kill";
  }
  return "";
}

FARSHOT_REGISTER(GameLevelEnums) {
  using Mode = ShootingGameMode;
  using Limit = ShootingGameLimitType;
  using Goal = ShootingGameGoalType;
  using Organ = ShootingOrganTargetType;
  eng::registerEnum<Mode>({{"Levels", Mode::Levels}, {"Battle", Mode::Battle}});
  eng::registerEnum<Limit>({{"Bullet", Limit::Bullet}, {"Time", Limit::Time}});
  eng::registerEnum<Goal>({{"Score", Goal::Score}, {"Kill", Goal::Kill}});
  eng::registerEnum<Organ>({{"Head", Organ::Head},
                            {"Neck", Organ::Neck},
                            {"Heart", Organ::Heart},
                            {"Lung", Organ::Lung},
                            {"LeftArm", Organ::LeftArm},
                            {"RightArm", Organ::RightArm},
                            {"Body", Organ::Body},
                            {"LeftLeg", Organ::LeftLeg},
                            {"RightLeg", Organ::RightLeg}});
}

}  // namespace farshot
