/*
 * Keeps the in-battle display in step with the running match. onStart() subscribes to the
 * controller's round and turn events; the handlers deal with what changes at those moments, the
 * trophies and the turn banner. Names, scores, shots left, panel order and the turn marker are
 * instead polled from the controller's data and the player records in update(). The two paths meet
 * in decidedRound_, which the round event sets and update() uses to hold the final round on screen
 * once the match is over.
 */
#include "battle/ui_game_battle_ui.h"

#include <string>

#include "match/shooting_player.h"
#include "battle/ui_game_battle_player_ui.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/text.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "match/game_controller.h"

namespace farshot {
namespace {

void setLabel(eng::Text* label, const std::string& text) {
  if (label && label->text() != text) label->text(text);
}

// A missing record or round counts as 0, which lets update() compare the two sides without further
// checks.
int roundScore(const ShootingPlayer* side, int round) {
  const ShootingPlayer::RoundData* data = side ? side->GetRoundData(round) : nullptr;
  return data ? data->score : 0;
}

bool matchOver(const GameController& controller) {
  return controller.gameStatus == GameController::GameStatus::LevelComplete ||
         controller.gameStatus == GameController::GameStatus::LevelLose;
}

}  // namespace

void UI_Game_BattleUI::onStart() {
  GameController* controller = GameController::instance();
  // Without a controller subscribed_ stays false, and update() then does nothing.
  if (!controller) return;
  controller->onBattleRoundUpdate.add(this, &UI_Game_BattleUI::OnRoundUpdate);
  controller->onPlayerChange.add(this, &UI_Game_BattleUI::OnPlayerChanger);
  subscribed_ = true;
  if (GameController::mPlayer)
    if (UI_Game_BattlePlayerUI* panel = mPlayerUI.get()) panel->SetName(kMyName);
  if (GameController::oPlayer)
    if (UI_Game_BattlePlayerUI* panel = aiPlayerUI.get()) panel->SetName(GameController::oPlayer->playerName);
  // The first turn may already have been raised before we listened.
  if (const GamingData* data = controller->gamingData(); data && data->currentPlayer)
    OnPlayerChanger(data->currentPlayer.get());
}

// Once the match is over, the last decided round is shown instead of roundCount. If round 0
// decided the match and roundCount has reached 1, this still returns 0 and the final scores stay
// visible.
int UI_Game_BattleUI::shownRound() const {
  const GameController* controller = GameController::instance();
  const GamingData* data = controller ? controller->gamingData() : nullptr;
  if (!data) return 0;
  if (decidedRound_ >= 0 && matchOver(*controller)) return decidedRound_;
  return data->roundCount;
}

void UI_Game_BattleUI::update() {
  const GameController* controller = GameController::instance();
  const GamingData* data = controller ? controller->gamingData() : nullptr;
  if (!subscribed_ || !data) return;
  const ShootingPlayer* me = GameController::mPlayer.get();
  const ShootingPlayer* them = GameController::oPlayer.get();
  UI_Game_BattlePlayerUI* mine = mPlayerUI.get();
  UI_Game_BattlePlayerUI* theirs = aiPlayerUI.get();
  if (mine && me) mine->SetName(kMyName);
  if (theirs && them) theirs->SetName(them->playerName);

  const bool decided = decidedRound_ >= 0 && matchOver(*controller);
  // setFireCount is halved and cut to a whole number, so the figure drops after every second
  // count: 1 takes off nothing, 2 and 3 take off one. A decided match shows 0 whatever the count.
  const int shotsLeft = decided ? 0 : kShotsPerSide - static_cast<int>(data->setFireCount * 0.5f);
  setLabel(setText.get(), std::to_string(shotsLeft));

  const int round = shownRound();
  // When the record has no data for this round, the score already on the panel stays.
  if (mine && me && me->GetRoundData(round)) mine->SetScore(me->GetRoundData(round)->score);
  if (theirs && them && them->GetRoundData(round)) theirs->SetScore(them->GetRoundData(round)->score);

  // The leader of the round is listed first; a tie keeps the player first.
  UI_Game_BattlePlayerUI* leader = roundScore(them, round) > roundScore(me, round) ? theirs : mine;
  // The index check avoids reordering the hierarchy on every update while the leader stays the
  // same.
  if (leader && leader->transform().siblingIndex() != 0) leader->transform().setAsFirstSibling();

  // The turn banner sits where the pause screen puts its title: it steps aside while paused.
  if (eng::Text* banner = roundText.get()) {
    const bool paused = eng::Time::timeScale() == 0;
    // Equality means the banner is in the wrong state: active while paused, or inactive while
    // running. Only then is it switched, so the steady state costs no call.
    if (banner->sceneObject().activeSelf() == paused) banner->sceneObject().setActive(!paused);
  }

  // Anything but the local player, including no current player, selects the opponent's panel. The
  // position is read again on each update, so the marker follows a panel that moves when the order
  // changes.
  UI_Game_BattlePlayerUI* shooting = data->currentPlayer && data->currentPlayer.get() == me ? mine : theirs;
  if (eng::Transform* flash = currentPlayerFlash.get(); flash && shooting)
    flash->position(shooting->transform().position());
}

// Remembers the round for shownRound() and colours a trophy for each side whose record says it
// won. A round won by neither changes no trophy.
void UI_Game_BattleUI::OnRoundUpdate(int round) {
  decidedRound_ = round;
  const ShootingPlayer* me = GameController::mPlayer.get();
  const ShootingPlayer* them = GameController::oPlayer.get();
  if (me && me->GetRoundWin(round))
    if (UI_Game_BattlePlayerUI* panel = mPlayerUI.get()) panel->SetRoundWin(round);
  if (them && them->GetRoundWin(round))
    if (UI_Game_BattlePlayerUI* panel = aiPlayerUI.get()) panel->SetRoundWin(round);
}

// Announces whose turn it is. A null player takes the opponent's wording, and onStart() calls this
// directly for a turn already in progress.
void UI_Game_BattleUI::OnPlayerChanger(ShootingPlayer* changePlayer) {
  eng::Text* label = roundText.get();
  if (!label) return;
  const ShootingPlayer* them = GameController::oPlayer.get();
  if (changePlayer && changePlayer == GameController::mPlayer.get())
    setLabel(label, "Your Round");
  else
    setLabel(label, (them ? them->playerName : std::string()) + "'s Round");
  // Play() is called on every turn event, even when the text is unchanged, so a repeated turn is
  // still announced.
  if (Olo_TweenRuntime* tween = label->sceneObject().getComponent<Olo_TweenRuntime>()) tween->Play();
}

FARSHOT_REGISTER(UI_Game_BattleUI) {
  eng::registerComponent<UI_Game_BattleUI>("UI_Game_BattleUI")
      .field("mPlayerUI", &UI_Game_BattleUI::mPlayerUI)
      .field("aiPlayerUI", &UI_Game_BattleUI::aiPlayerUI)
      .field("currentPlayerFlash", &UI_Game_BattleUI::currentPlayerFlash)
      .field("setText", &UI_Game_BattleUI::setText)
      .field("setTime", &UI_Game_BattleUI::setTime)
      .field("roundText", &UI_Game_BattleUI::roundText);
}

}  // namespace farshot
