#pragma once
// GameLevel: one playable level of a catalogue, a component on a level-definition object
// listed by a GameLevelManager. It carries the level's rules (mode, limit, goal and star
// values, wind range, what it spawns) and caches the player's progress on it, which lives
// in the preferences store under keys built from the manager object's name and the level's
// position (group index, index in the group). Every reader loads first (LoadData or a
// single getter); every writer writes through at once.
//
// A level chosen in a menu is handed to the level scene through GameController's
// gameLevelPrefab, so a catalogue whose levels are played from another scene must outlive
// that scene (a template or a persistent object).
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "levels/game_level_enums.h"
#include "levels/game_level_kill_goal_data.h"
#include "levels/game_level_spawn_data.h"

namespace farshot {

class GameLevelManager;
class LevelTargetGroup;

class GameLevel : public eng::Component {
 public:
  bool m_isUnlock = false;        // unlocked from the start (editor)
  bool m_isPlayerUnlock = false;  // unlocked by play; loaded from the store
  ShootingGameMode m_gameMode = ShootingGameMode::Levels;
  ShootingGameLimitType m_limitType = ShootingGameLimitType::Bullet;
  ShootingGameGoalType m_goalType = ShootingGameGoalType::Score;
  // Value for 1, 2 and 3 stars: a score, or a number of kills for Kill goals.
  std::vector<int> starScores{0, 0, 0};
  std::vector<GameLevelSpawnData> m_spawnDatas;
  GameLevelKillGoalData m_killGoalData;
  eng::Ref<GameLevelManager> m_levelManager;
  int m_myGroupID = 0;       // index of the group in the manager
  int m_levelID = 0;         // identifier, carried as data
  int m_levelInGroupID = 0;  // index in the group
  int m_bestScore = 0;       // loaded from the store
  int getStarCount = 0;      // loaded from the store
  eng::Ref<GameLevel> m_unlockPremise;
  std::string m_levelName;
  std::string m_sceneName;  // empty: the group's scene
  int m_bulletLimit = 0;
  int m_timeLimit = 60;                             // seconds
  int m_targetDistance = 20;                        // the target group stands at half this depth
  eng::Ref<LevelTargetGroup> m_targetSetting;  // target group template (score levels)
  bool m_haveWind = false;
  float m_minWindIntensity = 0.5f;
  float m_maxWindIntensity = 1.0f;

  ShootingGameMode gameMode() const { return m_gameMode; }
  ShootingGameLimitType limitType() const { return m_limitType; }
  ShootingGameGoalType goalType() const { return m_goalType; }
  int spawnDataCount() const { return static_cast<int>(m_spawnDatas.size()); }
  const GameLevelKillGoalData& killGoalData() const { return m_killGoalData; }
  int myGroupID() const { return m_myGroupID; }
  void myGroupID(int value) { m_myGroupID = value; }
  int levelID() const { return m_levelID; }
  void levelID(int value) { m_levelID = value; }
  int levelInGroupID() const { return m_levelInGroupID; }
  void levelInGroupID(int value) { m_levelInGroupID = value; }
  int bestScore() const { return m_bestScore; }
  int starCount() const { return getStarCount; }
  GameLevel* unlockPremise() const { return m_unlockPremise.get(); }
  const std::string& levelName() const { return m_levelName; }
  int bulletLimit() const { return m_bulletLimit; }
  int timeLimit() const { return m_timeLimit; }
  int targetDistance() const { return m_targetDistance; }
  LevelTargetGroup* targetSetting() const { return m_targetSetting.get(); }
  bool haveWind() const { return m_haveWind; }
  float minWindIntensity() const { return m_minWindIntensity; }
  float maxWindIntensity() const { return m_maxWindIntensity; }

  // Unlocked by the editor or by play, and (with a premise) only once the whole premise
  // chain is unlocked. Loads each premise's progress on the way; a chain that loops is
  // reported once and reads as locked.
  bool isUnlock();

  // Entry star − 1 of starScores for 1 ≤ star ≤ its length, else 0.
  int GetStarScore(int star) const;
  // Null when index is outside the spawn list.
  const GameLevelSpawnData* GetSpawnData(int index) const;
  // The scene of the level's group; "" when the group index is outside the manager.
  std::string groupSceneName() const;
  // Own scene, else the group's, else "Scene02" for Kill goals and "Scene01" otherwise.
  std::string loadSceneName() const;

  void LoadData();  // GetStar, GetUnlock, GetBestScore
  void GetStar();
  // Stars never go down: only more stars than held are stored.
  void SetStar(int starC);
  void GetUnlock();
  // Stores the unlock; the in-memory flag follows at the next GetUnlock.
  void Unlock();
  void GetBestScore();
  // True when the score beat the stored best (and was stored).
  bool SetBestScore(int setBestScore);

  // The next level in play order, crossing into the next group at a group's end; null
  // without a manager and after the last level of the last group.
  GameLevel* GetNextLevel() const;
  // Unlocks GetNextLevel(), when there is one.
  void UnlockNextLevel();

  // The three progress keys; "" (with one error line per level) without a manager.
  std::string starCountKey() const;
  std::string unlockKey() const;
  std::string bestScoreKey() const;

 private:
  std::string managerName() const;
  mutable bool reportedNoManager_ = false;
};

}  // namespace farshot
