// GameController: creation, the first frame and the per-frame state machine. The round
// logic and the completion rewards are in game_controller_rounds.cpp.
#include "match/game_controller.h"

#include "ads/advertising_script.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "levels/game_level.h"
#include "levels/level_character.h"
#include "levels/level_navigation.h"
#include "levels/level_target_group.h"
#include "levels/shooting_characters_area.h"
#include "match/fire_data.h"
#include "match/shooting_player.h"

namespace farshot {

using PlayerStatus = ShooterRig::PlayerGamingStatus;

void GameController::onCreate() {
  SetInstance(this);
  createPlayerRig();
  if (GameLevel* chosen = gameLevelPrefab.get()) gameLevel = chosen;
  if (GameLevel* level = gameLevel.get()) {
    m_gamingData = std::make_unique<GamingData>(level);
    // Called for their effect, as the results are dropped. They come after the choice of level, so
    // the progress loaded belongs to the level actually played; completeLevel later pays only for
    // stars beyond the level's starCount.
    level->GetStar();
    level->GetUnlock();
    level->GetBestScore();
  }
}

// On entry playerController refers to the template; on success it refers to the live copy. Without
// a template the match runs with no rig, which rigWaiting and rigUnderPlayerControl treat as at
// rest.
void GameController::createPlayerRig() {
  ShooterRig* rigTemplate = playerController.get();
  if (!rigTemplate) return;
  eng::World& world = eng::World::current();
  eng::SceneObject* copy =
      world.instantiate(rigTemplate->sceneObject(), transform().position(), glm::quat(1, 0, 0, 0));
  ShooterRig* rig = copy ? copy->getComponent<ShooterRig>() : nullptr;
  if (!rig) {
    eng::log::error("GameController: the player rig template '", rigTemplate->sceneObject().name(),
                    "' did not copy with its ShootingPlayerController; playing without a rig");
    // Cleared so that later calls do not enable, reset or query the template as if it were the
    // live rig.
    playerController = nullptr;
    return;
  }
  if (eng::SceneObject* root = playerRoot.get()) {
    // The local placement is zeroed after parenting, so the rig takes over playerRoot's position
    // and heading. Without a playerRoot it stays at the controller's position.
    copy->transform().setParent(&root->transform(), false);
    copy->transform().localRotation(glm::quat(1, 0, 0, 0));
    copy->transform().localPosition(glm::vec3(0));
  }
  playerController = rig;
  // Subscribed on the copy, since that is the rig that fires. OnFire advances fireCount, which the
  // bullet limit is compared with.
  rig->onFire.add(this, &GameController::OnFire);
}

void GameController::onStart() {
  if (AdvertisingScript* ads = AdvertisingScript::Instance()) ads->BannerTopCenter();
  GameLevel* level = gameLevel.get();
  // If there was no level at creation, m_gamingData was never made, so update returns at once and
  // the status stays Wait.
  if (!level || !m_gamingData) {
    eng::log::error("GameController on '", sceneObject().name(),
                    "': no level to play (neither gameLevelPrefab nor gameLevel); the match cannot start");
    return;
  }
  if (level->goalType() == ShootingGameGoalType::Kill) {
    // A failed spawn has already switched this object off, so the battle setup below must be
    // skipped as well.
    if (!spawnCharacters()) return;
  } else if (level->goalType() == ShootingGameGoalType::Score && level->targetSetting()) {
    placeTargetGroup();
  }
  if (level->gameMode() == ShootingGameMode::Battle) startBattle();
}

bool GameController::spawnCharacters() {
  if (!LevelNavigation::hasNavMesh()) {
    eng::log::error("No NavMesh!Unable to play!");
    sceneObject().setActive(false);
    return false;
  }
  // Areas of every type and kind count here. An animal whose kind has no Live area still spawns,
  // at the world origin that GetRandomPoint answers with.
  if (ShootingCharactersArea::areasCount() < 1) {
    eng::log::error("No ShootingCharactersArea!Unable to play!");
    sceneObject().setActive(false);
    return false;
  }
  eng::World& world = eng::World::current();
  const GameLevel& level = *gameLevel;
  for (int i = 0; i < level.spawnDataCount(); ++i) {
    const GameLevelSpawnData& entry = *level.GetSpawnData(i);
    const LevelCharacter* animal = entry.characters();
    if (!animal) {
      eng::log::error("GameLevel '", level.sceneObject().name(), "': spawn entry ", i,
                      " has no animal template; it is skipped");
      continue;
    }
    for (int n = 0; n < entry.spawnCount(); ++n) {
      // Drawn anew for each copy, so animals of one entry spread over all Live areas of their
      // kind.
      const glm::vec3 at = ShootingCharactersArea::GetRandomPoint(ShootingCharactersArea::AreaType::Live,
                                                                  animal->charactersType);
      eng::SceneObject* copy = world.instantiate(animal->sceneObject(), at, glm::quat(1, 0, 0, 0));
      LevelCharacter* spawned = copy ? copy->getComponent<LevelCharacter>() : nullptr;
      // A copy without a LevelCharacter component stays out of the match's accounting, so the goal
      // checks do not wait for it.
      if (!spawned) continue;
      copy->transform().eulerAngles(glm::vec3(0, static_cast<float>(eng::Random::range(0, 360)), 0));
      // The kill goal recognises animals by their template's name.
      copy->name(animal->sceneObject().name());
      m_gamingData->AddCharacterToGame(spawned);
    }
  }
  return true;
}

void GameController::placeTargetGroup() {
  const GameLevel& level = *gameLevel;
  // The group stands on the world z axis at half the level's target distance: 50 gives z = 25. The
  // cast comes before the halving, so 25 gives 12.5 and not 12.
  const glm::vec3 at(0, 0, static_cast<float>(level.targetDistance()) * 0.5f);
  eng::SceneObject* copy = eng::World::current().instantiate(level.targetSetting()->sceneObject(), at,
                                                             level.targetSetting()->transform().rotation());
  m_targetSetting = copy ? copy->getComponent<LevelTargetGroup>() : nullptr;
}

void GameController::startBattle() {
  // Records left by matchmaking are kept; new ones are made only when a side has none, as when a
  // battle scene starts on its own.
  if (!mPlayer) mPlayer = std::make_shared<ShootingPlayer>();
  if (!oPlayer) {
    oPlayer = std::make_shared<ShootingPlayer>();
    oPlayer->SetRandomName();
  }
  // Records kept from an earlier battle (a restart reloads the scene without matchmaking)
  // must not carry its scores or its winner into this one.
  mPlayer->ClearResults();
  oPlayer->ClearResults();
  // The match data is new and has no current player yet, so this first call gives the turn to
  // mPlayer; later calls alternate the sides.
  ChangeBattlePlayer();
}

void GameController::update() {
  if (!m_gamingData) return;
  if (gameStatus == GameStatus::Wait) {
    // The status change stamps gamingStartTime and is announced before the first wind is rolled.
    // Limits are first judged on the next frame.
    SetStatus(GameStatus::Gaming);
    UpdateWind();
    return;
  }
  // A finished match stops here, so finishMatch is not reached again on later frames.
  if (gameStatus != GameStatus::Gaming) return;

  const GameLevel* level = gameLevel.get();
  if (!level) return;
  if (level->gameMode() == ShootingGameMode::Levels) {
    if (level->limitType() == ShootingGameLimitType::Time) {
      m_gamingData->gameTimeFloat = static_cast<float>(eng::Time::time()) - m_gamingData->gamingStartTime;
      // A limit of 60 is used up once gameTime() reaches 60, but the match goes on until the rig
      // is back under control with no round pending, so a shot fired in time is still booked.
      if (level->timeLimit() - m_gamingData->gameTime() <= 0 && rigUnderPlayerControl()) {
        finishMatch();
        return;
      }
    } else if (level->limitType() == ShootingGameLimitType::Bullet) {
      // fireCount rises when a shot is fired, not when it lands. With a limit of 10 the tenth shot
      // meets the first condition while its bullet is still flying, and rigWaiting holds the end
      // back until its round is over.
      if (m_gamingData->fireCount >= level->bulletLimit() && rigWaiting()) {
        finishMatch();
        return;
      }
    }
  }
  if (level->goalType() == ShootingGameGoalType::Kill) {
    // Nothing left to hunt, or too few of the goal's animals left for one star: the hunt is
    // over now, not when the survivors reach cover (once the last hit has been shown).
    if (rigWaiting() && (m_gamingData->enemyAllDead() || m_gamingData->killGoalOutOfReach())) {
      finishMatch();
      return;
    }
    const float now = static_cast<float>(eng::Time::time());
    // Fired sets alertTime when it books the hunt's first shot. Animals alerted at clock 40 are
    // told to run at 55, and moving to Run keeps the order from being repeated each frame.
    if (killGameStatus == KillGameStatus::Alert && now - alertTime >= kRunAfterAlertSeconds) {
      m_gamingData->EnemyRun();
      killGameStatus = KillGameStatus::Run;
    }
    // Checked in the same frame as the switch to Run. Animals that got away do not by themselves
    // mean a loss, since finishMatch asks whether the minimum goal was met.
    if (killGameStatus == KillGameStatus::Run && m_gamingData->enemyRunOut()) finishMatch();
  }
}

void GameController::finishMatch() {
  // The rig is disabled before the status goes out, so handlers of onGameStatusChange find it
  // already off. A completed level has its rig reset in completeLevel too; after a loss the reset
  // below is the only one.
  disablePlayer();
  SetStatus(m_gamingData->meetMinGoal() ? GameStatus::LevelComplete : GameStatus::LevelLose);
  resetPlayer();
}

void GameController::disablePlayer() {
  if (ShooterRig* rig = playerController.get()) rig->enabled(false);
}

void GameController::resetPlayer() {
  if (ShooterRig* rig = playerController.get()) rig->ResetPlayer();
}

// Both limits wait for the last shot's round: a far bullet still flies when the early
// reset has put the rig back in Wait, and judging then would book its hit after the end.
bool GameController::rigWaiting() const {
  const ShooterRig* rig = playerController.get();
  return !rig || (rig->gamingStatus() == PlayerStatus::Wait && !rig->roundPending());
}

// Looser than rigWaiting in the rig's state, as time may run out in whatever states the rig counts
// as player control, but equally strict about a pending round.
bool GameController::rigUnderPlayerControl() const {
  const ShooterRig* rig = playerController.get();
  return !rig || (rig->isPlayerControlStatus() && !rig->roundPending());
}

bool GameController::haveWind() const {
  const GameLevel* level = gameLevel.get();
  return level && level->haveWind() && _gameWind.has_value();
}

// The switch has no default, so a compiler can warn when a new status lacks a case; a value
// outside the enum gives an empty text.
std::string_view gameStatusName(GameController::GameStatus status) {
  switch (status) {
    case GameController::GameStatus::Wait:
      return "Wait";
    case GameController::GameStatus::Gaming:
      return "Gaming";
    case GameController::GameStatus::LevelComplete:
      return "LevelComplete";
    case GameController::GameStatus::LevelLose:
      return "LevelLose";
  }
  return "";
}

std::string_view killGameStatusName(GameController::KillGameStatus status) {
  switch (status) {
    case GameController::KillGameStatus::Hunting:
      return "Hunting";
    case GameController::KillGameStatus::Alert:
      return "Alert";
    case GameController::KillGameStatus::Run:
      return "Run";
  }
  return "";
}

FARSHOT_REGISTER(GameController) {
  using S = GameController::GameStatus;
  using K = GameController::KillGameStatus;
  // These names repeat those of gameStatusName, and the next enum's those of killGameStatusName; a
  // new or renamed status has to be changed in both places.
  eng::registerEnum<S>({{"Wait", S::Wait},
                        {"Gaming", S::Gaming},
                        {"LevelComplete", S::LevelComplete},
                        {"LevelLose", S::LevelLose}});
  eng::registerEnum<K>({{"Hunting", K::Hunting}, {"Alert", K::Alert}, {"Run", K::Run}});
  eng::registerComponent<GameController>("GameController")
      .field("gameStatus", &GameController::gameStatus)
      .reported("status")
      .field("killGameStatus", &GameController::killGameStatus)
      .reported("killStatus")
      .field("gameLevel", &GameController::gameLevel)
      .field("playerController", &GameController::playerController)
      .field("m_targetSetting", &GameController::m_targetSetting)
      .field("alertTime", &GameController::alertTime)
      .field("playerRoot", &GameController::playerRoot);
}

}  // namespace farshot
