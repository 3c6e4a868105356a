// GameController: status changes with the completion rewards, shot booking, rounds and
// battle turns, and the wind.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "levels/game_level.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "match/shooting_player.h"
#include "profile/player_data_manager.h"

namespace farshot {

void GameController::SetStatus(GameStatus setStatus) {
  if (setStatus == GameStatus::LevelComplete) {
    // A second completion (a late bullet, a second path reaching its end) must not pay
    // the rewards twice.
    if (gameStatus == GameStatus::LevelComplete) return;
    completeLevel();
  } else if (setStatus == GameStatus::Gaming && m_gamingData) {
    m_gamingData->gamingStartTime = static_cast<float>(eng::Time::time());
  }
  gameStatus = setStatus;
  onGameStatusChange.raise(setStatus);
}

void GameController::completeLevel() {
  resetPlayer();
  GameLevel* level = gameLevel.get();
  GamingData* data = m_gamingData.get();
  if (!level || !data) return;
  PlayerDataManager& profile = PlayerDataManager::inter();

  if (level->gameMode() == ShootingGameMode::Battle) {
    const int winsBefore = profile.winCount();
    if (mPlayer && mPlayer->isWin) {
      profile.winCount(profile.winCount() + 1);
      data->rewardCoin(kBattleWinReward);
      data->rewardExp(kBattleWinReward);
    } else {
      profile.winCount(profile.winCount() - 1);  // the profile keeps it at 0 or above
    }
    data->winCountMove = profile.winCount() - winsBefore;
  } else if (level->gameMode() == ShootingGameMode::Levels) {
    const int value =
        level->goalType() == ShootingGameGoalType::Kill ? data->killGoalData.killCount() : data->gameScore;
    if (value >= level->GetStarScore(3))
      data->starLevel = 3;
    else if (value >= level->GetStarScore(2))
      data->starLevel = 2;
    else if (value >= level->GetStarScore(1))
      data->starLevel = 1;
    // Only stars beyond those already held for the level pay. Counted in 64 bits: a
    // stored star count from outside the game (INT_MIN) must not wrap the product.
    const std::int64_t gained = std::int64_t{data->starLevel} - level->starCount();
    const std::int64_t reward = std::min<std::int64_t>(gained * kStarReward, INT_MAX);
    if (reward >= 0) {
      data->rewardCoin(static_cast<int>(reward));
      data->rewardExp(static_cast<int>(reward));
    }
    level->SetStar(data->starLevel);
    level->UnlockNextLevel();
  }

  // Clamped like the video rewards: near the limit a plain add wraps to 0 gold and drops
  // the experience altogether.
  profile.gold(addClamped(profile.gold(), data->rewardCoin()));
  profile.exp(addClamped(profile.exp(), data->rewardExp()));
  data->isNewBestScore = level->SetBestScore(data->gameScore);
}

void GameController::OnFire(FireData*) {
  if (m_gamingData) ++m_gamingData->fireCount;
}

void GameController::Fired(FireData* data) {
  if (!data || !m_gamingData) return;
  const GameLevel* level = gameLevel.get();
  if (!level) return;
  if (level->gameMode() == ShootingGameMode::Battle) {
    if (ShootingPlayer* side = m_gamingData->currentPlayer.get())
      side->SetRoundScore(m_gamingData->roundCount, data->ring);
  } else {
    m_gamingData->gameScore += data->ring;
  }
  if (level->goalType() == ShootingGameGoalType::Kill && killGameStatus == KillGameStatus::Hunting) {
    m_gamingData->EnemyAlert();
    alertTime = static_cast<float>(eng::Time::time());
    killGameStatus = KillGameStatus::Alert;
    onAlert.raise();
  }
  onFired.raise(data);
}

void GameController::NextRound() {
  // Turns end with the match: a shot finishing after it (a second bullet in the air) must
  // neither roll winds nor score another battle round.
  if (gameStatus != GameStatus::Gaming || !m_gamingData) return;
  const GameLevel* level = gameLevel.get();
  if (!level) return;

  if (level->gameMode() == ShootingGameMode::Levels) {
    const ShootingGameGoalType goal = level->goalType();
    if ((goal == ShootingGameGoalType::Score || goal == ShootingGameGoalType::Kill) &&
        m_gamingData->goalSuccess()) {
      SetStatus(GameStatus::LevelComplete);
      disablePlayer();
    }
    if (gameStatus != GameStatus::LevelComplete) UpdateWind();
    ++m_gamingData->roundCount;
    return;
  }

  UpdateWind();
  ChangeBattlePlayer();
  if (m_gamingData->setFireCount < kBattleTurns - 1) {
    ++m_gamingData->setFireCount;
    return;
  }
  m_gamingData->setFireCount = 0;
  const int round = m_gamingData->roundCount;
  if (mPlayer && oPlayer) {
    const int m = mPlayer->GetRoundData(round) ? mPlayer->GetRoundData(round)->score : 0;
    const int o = oPlayer->GetRoundData(round) ? oPlayer->GetRoundData(round)->score : 0;
    if (m >= o) mPlayer->SetRoundWin(round);
    if (o >= m) oPlayer->SetRoundWin(round);
  }
  SetPlayerWin();
  SetStatus(GameStatus::LevelComplete);
  disablePlayer();
  onBattleRoundUpdate.raise(round);
  if (m_gamingData->roundCount <= 1) ++m_gamingData->roundCount;
}

void GameController::ChangeBattlePlayer() {
  if (!m_gamingData) return;
  std::shared_ptr<ShootingPlayer>& current = m_gamingData->currentPlayer;
  if (!current)
    current = mPlayer;
  else
    current = current == mPlayer ? oPlayer : mPlayer;
  if (current && current == oPlayer)
    if (ShooterRig* rig = ShooterRig::current()) rig->AIAim();
  onPlayerChange.raise(current.get());
}

void GameController::SetPlayerWin() {
  if (!mPlayer || !oPlayer) return;
  int m = 0;
  int o = 0;
  for (int r = 0; r < ShootingPlayer::kRoundCount; ++r) {
    if (mPlayer->GetRoundWin(r)) ++m;
    if (oPlayer->GetRoundWin(r)) ++o;
  }
  if (m >= o) mPlayer->isWin = true;
  if (o >= m) oPlayer->isWin = true;
}

void GameController::UpdateWind() {
  const GameLevel* level = gameLevel.get();
  if (!level || !level->haveWind()) return;
  const ShooterRig* rig = playerController.get();
  if (rig && rig->useClearWind()) {
    _gameWind.reset();
    eng::RenderSettings::wind(glm::vec3(0));
    return;
  }
  const float x = eng::Random::range(-1.0f, 1.0f);
  const float y = eng::Random::range(-1.0f, 1.0f);
  ShootingWind wind;
  const float length = std::sqrt(x * x + y * y);
  // Both draws at 0 give no direction to normalise: a calm direction, not a NaN one.
  if (length > 1e-6f) wind.direction = glm::vec3(x / length, y / length, 0);
  wind.intensity = eng::Random::range(level->minWindIntensity(), level->maxWindIntensity());
  _gameWind = wind;
  // The world shows the cross-wind (along x, as the flags fly): grass and leaves lean with it.
  eng::RenderSettings::wind(glm::vec3(wind.direction.x * wind.intensity, 0, 0));
  onWindUpdate.raise(wind.direction, wind.intensity);
}

void GameController::ClearWind() {
  _gameWind.reset();
  eng::RenderSettings::wind(glm::vec3(0));
}

void GameController::KillTarget(LevelCharacter* characters, ShootingOrganTargetType organTargetType) {
  if (m_gamingData) m_gamingData->AddKillTarget(characters, organTargetType);
}

}  // namespace farshot
