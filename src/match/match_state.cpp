// The "match" section of --state-out: what a test or a benchmark needs to judge a match
// played headless.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/inspector/inspector.h"
#include "engine/scene/type_registry.h"
#include "levels/game_level.h"
#include "match/game_controller.h"
#include "match/shooting_player.h"

namespace farshot {
namespace {

nlohmann::json playerRecord(const ShootingPlayer* p) {
  if (!p) return nullptr;
  nlohmann::json rounds = nlohmann::json::array();
  for (const ShootingPlayer::RoundData& r : p->rounds)
    rounds.push_back({{"score", r.score}, {"isWin", r.isWin}});
  return {{"playerName", p->playerName}, {"isWin", p->isWin}, {"rounds", rounds}};
}

void writeMatch(nlohmann::json& out) {
  const GameController* c = GameController::instance();
  out["present"] = c != nullptr;
  if (!c) return;
  out["status"] = gameStatusName(c->gameStatus);
  out["killStatus"] = killGameStatusName(c->killGameStatus);
  if (const GameLevel* level = c->gameLevel.get()) {
    out["level"] = {{"object", level->sceneObject().name()},   {"levelName", level->levelName()},
                    {"mode", gameModeName(level->gameMode())}, {"limit", limitTypeName(level->limitType())},
                    {"goal", goalTypeName(level->goalType())}, {"group", level->myGroupID()},
                    {"levelInGroup", level->levelInGroupID()}, {"starCount", level->starCount()},
                    {"bestScore", level->bestScore()}};
  }
  if (const ShootingWind* wind = c->gameWind()) {
    out["wind"] = {{"direction", {wind->direction.x, wind->direction.y, wind->direction.z}},
                   {"intensity", wind->intensity}};
  } else {
    out["wind"] = nullptr;
  }
  const GamingData* d = c->gamingData();
  if (!d) return;
  out["score"] = d->gameScore;
  out["shots"] = d->fireCount;
  out["time"] = d->gameTimeFloat;
  out["timeLeft"] = d->gameTimeLeft();
  out["kills"] = d->curKillCout();
  out["starLevel"] = d->starLevel;
  out["rewardCoin"] = d->rewardCoin();
  out["rewardExp"] = d->rewardExp();
  out["isNewBestScore"] = d->isNewBestScore;
  out["winCountMove"] = d->winCountMove;
  out["roundCount"] = d->roundCount;
  out["setFireCount"] = d->setFireCount;
  out["currentPlayer"] = !d->currentPlayer                             ? nlohmann::json(nullptr)
                         : d->currentPlayer == GameController::mPlayer ? nlohmann::json("mPlayer")
                                                                       : nlohmann::json("oPlayer");
  out["mPlayer"] = playerRecord(GameController::mPlayer.get());
  out["oPlayer"] = playerRecord(GameController::oPlayer.get());
}

}  // namespace

FARSHOT_REGISTER(MatchState) {
  eng::StateOut::add("match", writeMatch);
  // The same record, live, in the inspector (F1 in a window run).
  eng::Inspector::addPanel("Match", writeMatch);
}

}  // namespace farshot
