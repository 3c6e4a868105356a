#pragma once
// The target-level menu's class-wide slots, apart from the screen itself so that the
// kit's level-group carousel can read them without the menu's code. UI_GameLevelListUI
// owns them: it sets unlockGroupID while it fills the groups (the group of the last
// unlocked level, 0 before any), and the carousel starts centred on that group.
namespace farshot {

struct UI_GameLevelListUI_Slots {
  static inline int unlockGroupID = 0;
};

}  // namespace farshot
