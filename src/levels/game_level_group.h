#pragma once
// GameLevelGroup: a named group of levels in play order, a plain record inside its
// GameLevelManager. A level's index in m_levels is part of its progress keys, so
// reordering levels moves the player's progress with the position.
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace farshot {

class GameLevel;
class GameLevelManager;

struct GameLevelGroup {
  std::string name;  // display name in the editor
  eng::Ref<GameLevelManager> m_levelManager;
  int m_ID = 0;  // carried as data
  std::vector<eng::Ref<GameLevel>> m_levels;
  std::string m_sceneName;  // the scene the group's levels share
  bool m_isInGame = true;   // carried as data

  int levelCount() const { return static_cast<int>(m_levels.size()); }
  const std::string& sceneName() const { return m_sceneName; }
  bool isInGame() const { return m_isInGame; }
  // Has levels and its first level (progress loaded) is unlocked.
  bool isUnlock() const;

  // Null outside the list (or for a level that no longer exists).
  GameLevel* GetLevel(int index) const;
  // Appends unless already listed.
  void AddLevel(GameLevel* level);
  void RemoveLevel(GameLevel* level);
  void RemoveLevelAt(int index);  // ignored outside the list
  bool Contains(const GameLevel* level) const;
};

}  // namespace farshot
