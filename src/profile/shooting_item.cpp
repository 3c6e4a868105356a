/*
 * Keeps an item's purchase in the preferences as 1 or 0; the editor's unlock flag is not written
 * here, so only playerUnlock persists.
 */
#include "profile/shooting_item.h"

#include "engine/store/prefs_store.h"

namespace farshot {

std::string ShootingItem::storeKey() const { return save_keys::itemUnlock(saveKey, sceneObject().name()); }

void ShootingItem::Unlock() {
  playerUnlock = true;
  Save();
}

void ShootingItem::Load() { playerUnlock = eng::PrefsStore::instance().getInt(storeKey(), 0) != 0; }

void ShootingItem::Save() { eng::PrefsStore::instance().setInt(storeKey(), playerUnlock ? 1 : 0); }

}  // namespace farshot
