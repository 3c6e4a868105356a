/*
 * Answers whether a level is open, which scene it loads and which level follows it, and moves the
 * player's stars, unlock and best score between memory and the preferences store. The getters fill
 * cached members, and the setters compare against those members before writing, so a load has to
 * come first. All three keys start from the manager's object name; without one they are empty, the
 * store is left alone and only the cached values change.
 */
#include "levels/game_level.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "engine/store/prefs_store.h"
#include "levels/game_level_manager.h"
#include "profile/save_keys.h"
#include "levels/level_character.h"
#include "levels/level_target_group.h"

namespace farshot {

// Loads the premises but not this level itself: the caller must have run LoadData or GetUnlock
// here first, as GameLevelGroup::isUnlock does.
bool GameLevel::isUnlock() {
  // Walk the premise chain from this level up; every premise's progress is loaded first.
  std::unordered_set<const GameLevel*> seen{this};
  bool chainUnlocked = true;
  // The walk goes on past a locked premise, so a loop further up is still found.
  for (GameLevel* premise = unlockPremise(); premise; premise = premise->unlockPremise()) {
    // If A needs B and B needs A, the set starts with A, takes B, then refuses A and the walk
    // ends. Without this test it would never finish.
    if (!seen.insert(premise).second) {
      eng::log::error("GameLevel '", sceneObject().name(),
                      "': its unlock premises form a loop; it reads as locked");
      return false;
    }
    premise->LoadData();
    chainUnlocked = chainUnlocked && (premise->m_isUnlock || premise->m_isPlayerUnlock);
  }
  return chainUnlocked && (m_isUnlock || m_isPlayerUnlock);
}

// Stars count from 1 and the list from 0: star 3 reads entry 2, while star 0 or 4 of a three-entry
// list gives 0.
int GameLevel::GetStarScore(int star) const {
  if (star < 1 || star > static_cast<int>(starScores.size())) return 0;
  return starScores[static_cast<std::size_t>(star - 1)];
}

const GameLevelSpawnData* GameLevel::GetSpawnData(int index) const {
  if (index < 0 || index >= spawnDataCount()) return nullptr;
  return &m_spawnDatas[static_cast<std::size_t>(index)];
}

std::string GameLevel::groupSceneName() const {
  const GameLevelManager* manager = m_levelManager.get();
  if (!manager) return {};
  const GameLevelGroup* group = manager->GetGroup(m_myGroupID);
  return group ? group->sceneName() : std::string();
}

// An empty name at one step means "try the next": the level's own scene, then its group's, then a
// default by goal type. A missing manager or group therefore still ends in a loadable name.
std::string GameLevel::loadSceneName() const {
  if (!m_sceneName.empty()) return m_sceneName;
  std::string group = groupSceneName();
  if (!group.empty()) return group;
  return m_goalType == ShootingGameGoalType::Kill ? "Scene02" : "Scene01";
}

void GameLevel::LoadData() {
  GetStar();
  GetUnlock();
  GetBestScore();
}

void GameLevel::GetStar() {
  const std::string key = starCountKey();
  getStarCount = key.empty() ? 0 : eng::PrefsStore::instance().getInt(key, 0);
  // Only a hand edit or another build stores fewer than none; read as none, it pays the
  // stars of this level once instead of a reward the size of the integer range.
  if (getStarCount < 0) {
    // Logged before the reset so that the message shows the stored number. The store keeps it
    // until SetStar writes a higher count than 0.
    eng::log::error("GameLevel '", sceneObject().name(), "': \"", key, "\" holds ", getStarCount,
                    "; reading it as 0");
    getStarCount = 0;
  }
}

// The comparison uses the cached count, not the store. With 3 stars stored but not yet loaded, the
// cache holds 0 and SetStar(1) would overwrite the 3, so call GetStar first.
void GameLevel::SetStar(int starC) {
  if (starC <= getStarCount) return;
  const std::string key = starCountKey();
  if (!key.empty()) eng::PrefsStore::instance().setInt(key, starC);
  getStarCount = starC;
}

// Only the exact text kTrue counts as unlocked; any other stored text reads as locked.
void GameLevel::GetUnlock() {
  const std::string key = unlockKey();
  m_isPlayerUnlock = !key.empty() && eng::PrefsStore::instance().getString(key, "") == save_keys::kTrue;
}

void GameLevel::Unlock() {
  const std::string key = unlockKey();
  if (!key.empty()) eng::PrefsStore::instance().setString(key, save_keys::kTrue);
}

void GameLevel::GetBestScore() {
  const std::string key = bestScoreKey();
  m_bestScore = key.empty() ? 0 : eng::PrefsStore::instance().getInt(key, 0);
}

// A tie is not a new best, and neither is a first score of 0, because an unset best reads as 0. As
// with SetStar, the best must be loaded before the comparison means anything.
bool GameLevel::SetBestScore(int setBestScore) {
  if (setBestScore <= m_bestScore) return false;
  const std::string key = bestScoreKey();
  if (!key.empty()) eng::PrefsStore::instance().setInt(key, setBestScore);
  m_bestScore = setBestScore;
  return true;
}

// In a group of three, index 1 leads to index 2, and index 2 leads to level 0 of the following
// group. Only the directly following group is tried: if it is empty the answer is null, even when
// later groups have levels.
GameLevel* GameLevel::GetNextLevel() const {
  const GameLevelManager* manager = m_levelManager.get();
  if (!manager) return nullptr;
  const GameLevelGroup* group = manager->GetGroup(m_myGroupID);
  if (!group) return nullptr;
  if (m_levelInGroupID + 1 < group->levelCount()) return group->GetLevel(m_levelInGroupID + 1);
  if (m_myGroupID < manager->groupCount() - 1) {
    const GameLevelGroup* next = manager->GetGroup(m_myGroupID + 1);
    if (next && next->levelCount() >= 1) return next->GetLevel(0);
  }
  return nullptr;
}

// Only the store changes, so the next level must load again before its isUnlock sees this.
void GameLevel::UnlockNextLevel() {
  if (GameLevel* next = GetNextLevel()) next->Unlock();
}

// The flag is mutable so that this const method, which runs for every key, can report a missing
// manager just once.
std::string GameLevel::managerName() const {
  if (const GameLevelManager* manager = m_levelManager.get()) return manager->sceneObject().name();
  if (!reportedNoManager_) {
    reportedNoManager_ = true;
    eng::log::error("GameLevel '", sceneObject().name(),
                    "' has no GameLevelManager (m_levelManager); its progress is neither read nor stored");
  }
  return {};
}

std::string GameLevel::starCountKey() const {
  const std::string m = managerName();
  return m.empty() ? m : save_keys::levelStarCount(m, m_myGroupID, m_levelInGroupID);
}

std::string GameLevel::unlockKey() const {
  const std::string m = managerName();
  return m.empty() ? m : save_keys::levelUnlock(m, m_myGroupID, m_levelInGroupID);
}

std::string GameLevel::bestScoreKey() const {
  const std::string m = managerName();
  return m.empty() ? m : save_keys::levelBestScore(m, m_myGroupID, m_levelInGroupID);
}

// The cached progress members are registered too, but LoadData replaces whatever the scene gave
// them.
FARSHOT_REGISTER(GameLevel) {
  eng::registerRecord<GameLevelSpawnData>("GameLevelSpawnData")
      .field("m_characters", &GameLevelSpawnData::m_characters)
      .field("m_spawnCount", &GameLevelSpawnData::m_spawnCount);
  eng::registerRecord<GameLevelKillGoalData>("GameLevelKillGoalData")
      .field("m_characters", &GameLevelKillGoalData::m_characters)
      .field("m_isFixedOrgan", &GameLevelKillGoalData::m_isFixedOrgan)
      .field("m_fixedOrgan", &GameLevelKillGoalData::m_fixedOrgan);
  eng::registerComponent<GameLevel>("GameLevel")
      .field("m_isUnlock", &GameLevel::m_isUnlock)
      .field("m_isPlayerUnlock", &GameLevel::m_isPlayerUnlock)
      .field("m_gameMode", &GameLevel::m_gameMode)
      .reported("mode")
      .field("m_limitType", &GameLevel::m_limitType)
      .reported("limit")
      .field("m_goalType", &GameLevel::m_goalType)
      .reported("goal")
      .field("starScores", &GameLevel::starScores)
      .field("m_spawnDatas", &GameLevel::m_spawnDatas)
      .field("m_killGoalData", &GameLevel::m_killGoalData)
      .field("m_levelManager", &GameLevel::m_levelManager)
      .field("m_myGroupID", &GameLevel::m_myGroupID)
      .reported("group")
      .field("m_levelID", &GameLevel::m_levelID)
      .field("m_levelInGroupID", &GameLevel::m_levelInGroupID)
      .reported("levelInGroup")
      .field("m_bestScore", &GameLevel::m_bestScore)
      .reported("bestScore")
      .field("getStarCount", &GameLevel::getStarCount)
      .reported("starCount")
      .field("m_unlockPremise", &GameLevel::m_unlockPremise)
      .field("m_levelName", &GameLevel::m_levelName)
      .reported("levelName")
      .field("m_sceneName", &GameLevel::m_sceneName)
      .field("m_bulletLimit", &GameLevel::m_bulletLimit)
      .field("m_timeLimit", &GameLevel::m_timeLimit)
      .field("m_targetDistance", &GameLevel::m_targetDistance)
      .field("m_targetSetting", &GameLevel::m_targetSetting)
      .field("m_haveWind", &GameLevel::m_haveWind)
      .field("m_minWindIntensity", &GameLevel::m_minWindIntensity)
      .field("m_maxWindIntensity", &GameLevel::m_maxWindIntensity);
}

}  // namespace farshot
