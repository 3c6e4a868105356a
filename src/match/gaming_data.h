#pragma once
// GamingData: the accounting of one match (score, shots, time, kills against the level's
// kill goal, the spawned animals, battle turns and rounds, rewards, new best). A plain
// record that GameController creates with the level scene and owns until the scene ends;
// the HUD and the result screens read it. Nothing in it is stored: the level and the
// profile write the lasting values when the match completes.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "levels/game_level_kill_goal_data.h"
#include "levels/level_character.h"

namespace farshot {

class GameLevel;
class ShootingPlayer;

class GamingData {
 public:
  // The level's kill goal with the match's kill counter.
  class GamingKillGoalData : public GameLevelKillGoalData {
   public:
    int m_killCount = 0;

    int killCount() const { return m_killCount; }
    // Takes the goal from `data` and starts counting from 0.
    void Copy(const GameLevelKillGoalData& data);
    // Counts a kill of an animal named like the goal's template, and, with a fixed organ,
    // only one made on that organ. Anything else is ignored.
    void AddKillCount(const LevelCharacter* killCharacters, ShootingOrganTargetType organTargetType);
  };

  using CharactersType = LevelCharacter::CharactersType;

  explicit GamingData(GameLevel* setGameLevel);

  eng::Ref<GameLevel> gameLevel;  // never changes
  int starLevel = 0;              // stars earned by this match, set at completion
  int gameScore = 0;              // levels mode: the rings of the finished shots
  int fireCount = 0;              // shots fired (both sides in battle)
  int m_rewardCoin = 0;
  int m_rewardExp = 0;
  float gameTimeFloat = 0;    // seconds of play; advanced only in time-limited levels
  float gamingStartTime = 0;  // game clock when play began
  std::map<CharactersType, std::vector<eng::Ref<LevelCharacter>>> inGameCharacters;
  GamingKillGoalData killGoalData;
  int roundCount = 0;  // levels: finished shots; battle: the round being played
  bool isNewBestScore = false;
  // Battle: how far the completion moved the player's win count (+1, -1, or 0 at the floor).
  int winCountMove = 0;
  std::shared_ptr<ShootingPlayer> currentPlayer;  // battle: whose turn it is
  int setFireCount = 0;                           // battle: turn changes in this round, 0..11

  int rewardCoin() const { return m_rewardCoin; }
  void rewardCoin(int value);  // a negative value is ignored
  int rewardExp() const { return m_rewardExp; }
  void rewardExp(int value);  // a negative value is ignored

  int gameTime() const;             // whole seconds, truncated
  int gameTimeLeft() const;         // never below 0
  float gameTimeFloatLeft() const;  // 0 once the time is up

  // The goal value (kills or score) reaches the one-star value; goalSuccess the three-star.
  bool meetMinGoal() const;
  bool goalSuccess() const;
  int curKillCout() const { return killGoalData.killCount(); }
  // The third star value when the level has three, else 0.
  int maxKillCount() const;
  // Every spawned animal is dead or has run out (also when none was spawned).
  bool enemyRunOut() const;
  // Animals were spawned and every one of them is dead: nothing is left to hunt.
  bool enemyAllDead() const;
  // A kill goal that can no longer reach its one-star value: the kills so far and every
  // living animal of the goal's kind (escaped ones can still be shot) fall short of it.
  bool killGoalOutOfReach() const;
  int roundLeft() const;

  void AddCharacterToGame(LevelCharacter* characters);
  void AddKillTarget(const LevelCharacter* characters, ShootingOrganTargetType organTargetType);
  void EnemyAlert();
  void EnemyRun();

 private:
  bool goalReaches(int star) const;
  int timeLimit() const;
};

}  // namespace farshot
