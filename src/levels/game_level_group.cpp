/*
 * Keeps the ordered level list of one group and answers for the group's lock state through its
 * first level. Edits touch the list alone: a level's own group and position numbers, from which
 * its progress keys are built, are not written here.
 */
#include "levels/game_level_group.h"

#include <algorithm>

#include "engine/scene/type_registry.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"

namespace farshot {

// The first level's own progress is loaded before asking, because GameLevel::isUnlock loads only
// the premises.
bool GameLevelGroup::isUnlock() const {
  GameLevel* first = GetLevel(0);
  if (!first) return false;
  first->LoadData();
  return first->isUnlock();
}

// A valid index can still give null when the handle no longer resolves, so callers test the result
// either way.
GameLevel* GameLevelGroup::GetLevel(int index) const {
  if (index < 0 || index >= levelCount()) return nullptr;
  return m_levels[static_cast<std::size_t>(index)].get();
}

void GameLevelGroup::AddLevel(GameLevel* level) {
  if (!level || Contains(level)) return;
  m_levels.emplace_back(level);
}

void GameLevelGroup::RemoveLevel(GameLevel* level) {
  auto it = std::find_if(m_levels.begin(), m_levels.end(),
                         [&](const eng::Ref<GameLevel>& l) { return l == level; });
  if (it != m_levels.end()) m_levels.erase(it);
}

// Later levels move down one place: after removing index 1, the old index 2 answers to 1.
void GameLevelGroup::RemoveLevelAt(int index) {
  if (index < 0 || index >= levelCount()) return;
  m_levels.erase(m_levels.begin() + index);
}

bool GameLevelGroup::Contains(const GameLevel* level) const {
  if (!level) return false;
  return std::any_of(m_levels.begin(), m_levels.end(),
                     [&](const eng::Ref<GameLevel>& l) { return l.get() == level; });
}

FARSHOT_REGISTER(GameLevelGroup) {
  eng::registerRecord<GameLevelGroup>("GameLevelGroup")
      .field("name", &GameLevelGroup::name)
      .field("m_levelManager", &GameLevelGroup::m_levelManager)
      .field("m_ID", &GameLevelGroup::m_ID)
      .field("m_levels", &GameLevelGroup::m_levels)
      .field("m_sceneName", &GameLevelGroup::m_sceneName)
      .field("m_isInGame", &GameLevelGroup::m_isInGame);
}

}  // namespace farshot
