#pragma once
// The enumerations a level is described in, shared by the catalogue, the match and the
// targets. Values are part of the scene data: never renumber them.
#include <optional>
#include <string_view>

namespace farshot {

enum class ShootingGameMode { Levels = 0, Battle = 1 };
enum class ShootingGameLimitType { Bullet = 0, Time = 1 };
enum class ShootingGameGoalType { Score = 0, Kill = 1 };
enum class ShootingOrganTargetType {
  Head = 0,
  Neck = 1,
  Heart = 2,
  Lung = 3,
  LeftArm = 4,
  RightArm = 5,
  Body = 6,
  LeftLeg = 7,
  RightLeg = 8,
};

// The identifier ("Heart"), "" outside the enumeration.
std::string_view organTargetTypeName(ShootingOrganTargetType organ);
// The organ named exactly like its identifier; none for any other text.
std::optional<ShootingOrganTargetType> organTargetTypeFromName(std::string_view name);

std::string_view gameModeName(ShootingGameMode mode);
std::string_view limitTypeName(ShootingGameLimitType limit);
std::string_view goalTypeName(ShootingGameGoalType goal);

}  // namespace farshot
