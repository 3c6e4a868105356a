/*
 * Owns the groups of a catalogue by value and finds them by index, which is also how a level
 * reaches its group. Lookups hand out pointers into the vector, so adding or removing a group can
 * invalidate those obtained earlier.
 */
#include "levels/game_level_manager.h"

#include <algorithm>

#include "engine/scene/type_registry.h"

namespace farshot {

std::vector<std::string> GameLevelManager::groupNames() const {
  std::vector<std::string> names;
  names.reserve(m_groups.size());
  for (const GameLevelGroup& g : m_groups) names.push_back(g.name.empty() ? "Unnamed" : g.name);
  return names;
}

GameLevelGroup* GameLevelManager::GetGroup(int index) {
  if (index < 0 || index >= groupCount()) return nullptr;
  return &m_groups[static_cast<std::size_t>(index)];
}

const GameLevelGroup* GameLevelManager::GetGroup(int index) const {
  if (index < 0 || index >= groupCount()) return nullptr;
  return &m_groups[static_cast<std::size_t>(index)];
}

// Sets the back reference to this manager; the name, scene and levels are left for the caller to
// fill in.
GameLevelGroup& GameLevelManager::AddGroup() {
  GameLevelGroup& group = m_groups.emplace_back();
  group.m_levelManager = this;
  return group;
}

// Matches by address, not content: pass a pointer from GetGroup, as a copy of the group removes
// nothing.
void GameLevelManager::RemoveGroup(const GameLevelGroup* group) {
  auto it =
      std::find_if(m_groups.begin(), m_groups.end(), [&](const GameLevelGroup& g) { return &g == group; });
  if (it != m_groups.end()) m_groups.erase(it);
}

bool GameLevelManager::ContainsLevel(const GameLevel* level) const {
  return std::any_of(m_groups.begin(), m_groups.end(),
                     [&](const GameLevelGroup& g) { return g.Contains(level); });
}

FARSHOT_REGISTER(GameLevelManager) {
  eng::registerComponent<GameLevelManager>("GameLevelManager")
      .field("m_groups", &GameLevelManager::m_groups)
      .field("aiNames", &GameLevelManager::aiNames);
}

}  // namespace farshot
