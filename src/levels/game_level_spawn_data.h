#pragma once
// GameLevelSpawnData: one entry of a hunt level's spawn list (an animal template and how
// many copies the match creates). Plain record owned by its GameLevel.
#include "engine/core/handle.h"

namespace farshot {

class LevelCharacter;

struct GameLevelSpawnData {
  eng::Ref<LevelCharacter> m_characters;  // the animal template
  int m_spawnCount = 0;

  LevelCharacter* characters() const { return m_characters.get(); }
  int spawnCount() const { return m_spawnCount; }
};

}  // namespace farshot
