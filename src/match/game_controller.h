#pragma once
// GameController: runs one match in a level scene. One per level scene (a singleton
// component, reached through instance()); it lives and dies with the scene.
//
//   created      registers itself, copies the player rig from its template under
//                playerRoot, takes the menu's chosen level (gameLevelPrefab) over the
//                scene's own, creates the match accounting and loads the level's progress
//   first frame  (onStart) asks for the top banner, spawns the hunt's animals into live
//                areas or places the target group, and in battle fills both sides
//   every frame  Wait -> Gaming with the first wind; then the bullet and time limits and
//                the hunt's alert and run-out, each of which may finish the match
//   shots        the rig's onFire counts a shot; the bullet's Fired books its ring; the
//                rig's NextRound ends a level at three stars, rolls the wind, and in
//                battle passes the turn and scores the round after twelve turns
//   completion   SetStatus(LevelComplete) grants stars, unlock, gold, experience, battle
//                wins and the best score once, then raises onGameStatusChange
//
// Every event is raised after the controller's own fields are updated.
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/event.h"
#include "kit/olo_component_singleton_object.h"
#include "levels/game_level_enums.h"
#include "match/gaming_data.h"
#include "match/shooter_rig.h"
#include "match/shooting_wind.h"

namespace farshot {

struct FireData;
class GameLevel;
class ShootingBullet;
class LevelCharacter;
class ShootingGun;
class ShootingPlayer;
class ShootingRedDot;
class LevelTargetGroup;

class GameController : public Olo_ComponentSingletonObject<GameController> {
 public:
  enum class GameStatus { Wait = 0, Gaming = 1, LevelComplete = 2, LevelLose = 3 };
  enum class KillGameStatus { Hunting = 0, Alert = 1, Run = 2 };

  using OnWindUpdate = eng::Event<void(glm::vec3, float)>;
  using OnGameStatusChange = eng::Event<void(GameStatus)>;
  using OnFired = eng::Event<void(FireData*)>;
  using OnBattleRoundUpdate = eng::Event<void(int)>;
  using OnPlayerChange = eng::Event<void(ShootingPlayer*)>;
  using OnAlert = eng::Event<void()>;

  static constexpr float kRunAfterAlertSeconds = 15.0f;
  static constexpr int kBattleTurns = 12;  // six shots a side, the player first
  static constexpr int kStarReward = 100;  // gold and experience per new star
  static constexpr int kBattleWinReward = 300;

  // Class-wide slots: written by the menus, read when a level scene starts, kept across
  // scenes. The battle records stay until the matchmaking screen replaces them.
  static inline std::shared_ptr<ShootingPlayer> mPlayer;
  static inline std::shared_ptr<ShootingPlayer> oPlayer;
  static inline eng::Ref<GameLevel> gameLevelPrefab;
  static inline eng::Ref<ShootingGun> gunPrefab;
  static inline eng::Ref<ShootingBullet> bulletPrefab;
  static inline eng::Ref<ShootingRedDot> redDotPrefab;

  OnWindUpdate onWindUpdate;
  OnGameStatusChange onGameStatusChange;
  OnFired onFired;
  OnBattleRoundUpdate onBattleRoundUpdate;
  OnPlayerChange onPlayerChange;
  OnAlert onAlert;

  GameStatus gameStatus = GameStatus::Wait;
  KillGameStatus killGameStatus = KillGameStatus::Hunting;
  std::unique_ptr<GamingData> m_gamingData;
  eng::Ref<GameLevel> gameLevel;  // the scene's level; replaced by gameLevelPrefab
  // The rig's template (scene data); after creation, the live copy.
  eng::Ref<ShooterRig> playerController;
  std::optional<ShootingWind> _gameWind;  // empty: calm
  eng::Ref<LevelTargetGroup> m_targetSetting;
  float alertTime = 0;  // game clock when the animals were alerted
  eng::Ref<eng::SceneObject> playerRoot;

  GamingData* gamingData() const { return m_gamingData.get(); }
  const ShootingWind* gameWind() const { return _gameWind ? &*_gameWind : nullptr; }
  void gameWind(std::optional<ShootingWind> wind) { _gameWind = wind; }
  LevelTargetGroup* targetSetting() const { return m_targetSetting.get(); }
  // The level has wind and a wind is blowing (false while it is cleared).
  bool haveWind() const;

  void onCreate() override;
  void onStart() override;
  void update() override;

  // Applies the status (completion grants the rewards, once) and raises onGameStatusChange.
  void SetStatus(GameStatus setStatus);
  // After a finished shot, once the rig is back in Wait with the next bullet loaded.
  void NextRound();
  void ChangeBattlePlayer();
  // Battle winner flags from the round wins; a tie marks both sides.
  void SetPlayerWin();
  void UpdateWind();
  // Calm without an event (the clear-wind booster).
  void ClearWind();
  // Subscribed to the rig's onFire: one more shot.
  void OnFire(FireData* fireData);
  // A bullet's flight is over.
  void Fired(FireData* data);
  // An animal died of a hit on organTargetType.
  void KillTarget(LevelCharacter* characters, ShootingOrganTargetType organTargetType);

 private:
  void createPlayerRig();
  bool spawnCharacters();
  void placeTargetGroup();
  void startBattle();
  void finishMatch();
  void completeLevel();
  void disablePlayer();
  void resetPlayer();
  // The rig is at rest (no rig: nothing can be in flight either).
  bool rigWaiting() const;
  bool rigUnderPlayerControl() const;
};

std::string_view gameStatusName(GameController::GameStatus status);
std::string_view killGameStatusName(GameController::KillGameStatus status);

}  // namespace farshot
