#pragma once
// GameLevelManager: one level catalogue (the target levels, the hunt levels, the battle
// level), a component whose object name prefixes every progress key of its levels: keep
// that name stable between versions. The menus list its groups; GameLevel asks it for
// its group's scene and its next level.
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "levels/game_level_group.h"

namespace farshot {

class GameLevelManager : public eng::Component {
 public:
  std::vector<GameLevelGroup> m_groups;
  std::vector<std::string> aiNames;  // names for computer opponents, kept with the catalogue

  int groupCount() const { return static_cast<int>(m_groups.size()); }
  // One entry per group: its name, or "Unnamed" for an empty one (the editor's picker).
  std::vector<std::string> groupNames() const;

  // Null outside the list. The pointer lives until the group list changes.
  GameLevelGroup* GetGroup(int index);
  const GameLevelGroup* GetGroup(int index) const;
  // Appends a new empty group of this manager.
  GameLevelGroup& AddGroup();
  void RemoveGroup(const GameLevelGroup* group);
  bool ContainsLevel(const GameLevel* level) const;
};

}  // namespace farshot
