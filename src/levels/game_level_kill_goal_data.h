#pragma once
// GameLevelKillGoalData: which animal a hunt level counts, and optionally the one organ a
// kill must be made on. Plain record owned by its GameLevel; the match copies it into its
// own counter (GamingData::GamingKillGoalData). Animals are matched by the template's name.
#include "engine/core/handle.h"
#include "levels/game_level_enums.h"

namespace farshot {

class LevelCharacter;

struct GameLevelKillGoalData {
  eng::Ref<LevelCharacter> m_characters;  // the animal template that counts
  bool m_isFixedOrgan = false;
  ShootingOrganTargetType m_fixedOrgan = ShootingOrganTargetType::Head;

  LevelCharacter* characters() const { return m_characters.get(); }
  bool isFixedOrgan() const { return m_isFixedOrgan; }
  ShootingOrganTargetType fixedOrgan() const { return m_fixedOrgan; }
};

}  // namespace farshot
