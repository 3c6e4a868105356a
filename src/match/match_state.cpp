// The "match" section of --state-out: what a test or a benchmark needs to judge a match
// played headless.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/inspector/inspector.h"
#include "engine/scene/field_report.h"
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
  // The fields each table marks reported; what is no field (the object's name, the wind
  // the controller drew, the sides) is added here.
  eng::reportFields(*c, out);
  if (const GameLevel* level = c->gameLevel.get()) {
    nlohmann::json& section = out["level"] = {{"object", level->sceneObject().name()}};
    eng::reportFields(*level, section);
  }
  if (const ShootingWind* wind = c->gameWind()) {
    out["wind"] = {{"direction", {wind->direction.x, wind->direction.y, wind->direction.z}},
                   {"intensity", wind->intensity}};
  } else {
    out["wind"] = nullptr;
  }
  const GamingData* d = c->gamingData();
  if (!d) return;
  eng::reportFields(*d, out);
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
