/*
 * Turns one value of the running match into label text. ShowInfo() picks the value by infoType, at
 * start and again from update() when `once` is not set. A reward with a countUp timeline takes
 * another path: ShowInfo() stores the target, plays the timeline and raises counting_, and
 * update() then calls showCount() until the timeline stops playing. counting_ is tested before
 * `once`, so a one-time label still finishes its count.
 */
#include "ui/hud/ui_show_game_info.h"

#include <cmath>

#include "engine/scene/type_registry.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "levels/game_level.h"
#include "match/game_controller.h"
#include "ui/ui_widgets.h"

namespace farshot {

void UI_ShowGameInfo::update() {
  if (counting_)
    showCount();
  else if (!once)
    ShowInfo();
}

void UI_ShowGameInfo::showCount() {
  const Olo_TweenRuntime* t = countUp.get();
  // A missing timeline counts as finished, so the label goes straight to the full value.
  const bool done = !t || !t->isPlaying();
  const double part = done ? 1.0 : t->timeValue();
  // Rounds to the nearest whole number: a target of 125 at part 0.5 gives 62.5 and shows X63. When
  // done, part is exactly 1.0 and the target itself is shown.
  ui::setText(text, "X" + std::to_string(std::llround(static_cast<double>(countTarget_) * part)));
  counting_ = !done;
}

void UI_ShowGameInfo::ShowInfo() {
  const GameController* c = GameController::instance();
  const GamingData* d = c ? c->gamingData() : nullptr;
  const GameLevel* level = c ? c->gameLevel.get() : nullptr;
  if (!d || !level) return;
  std::string s;
  switch (infoType) {
    // Shots left: a limit of 10 with 3 fired shows 7.
    case InfoType::Bullet: s = std::to_string(level->bulletLimit() - d->fireCount); break;
    case InfoType::Score: s = std::to_string(d->gameScore); break;
    case InfoType::BestScore: s = std::to_string(level->bestScore()); break;
    case InfoType::RoundLeft: s = std::to_string(d->roundLeft()); break;
    case InfoType::TimeLeft: s = std::to_string(d->gameTimeLeft()); break;
    case InfoType::TimeFloatLeft: s = ui::twoDecimals(d->gameTimeFloatLeft()); break;
    case InfoType::RewardCoin:
    case InfoType::RewardExp:
      if (Olo_TweenRuntime* t = countUp.get()) {
        countTarget_ = infoType == InfoType::RewardCoin ? d->rewardCoin() : d->rewardExp();
        t->Play();
        counting_ = true;
        // Writes the count's first value in this same call, then returns, because the common
        // setText() below would put an empty string over it.
        showCount();
        return;
      }
      s = "X" + std::to_string(infoType == InfoType::RewardCoin ? d->rewardCoin() : d->rewardExp());
      break;
    case InfoType::KillInfo: {
      const GameLevelKillGoalData& goal = level->killGoalData();
      // With 2 of 5 kills the label reads Kill:2/5, with the organ's name and a space in front
      // when the goal is a fixed organ.
      if (goal.isFixedOrgan()) s = std::string(organTargetTypeName(goal.fixedOrgan())) + " ";
      s += "Kill:" + std::to_string(d->curKillCout()) + "/" + std::to_string(d->maxKillCount());
      break;
    }
  }
  ui::setText(text, std::move(s));
}

FARSHOT_REGISTER(UI_ShowGameInfo) {
  using I = UI_ShowGameInfo::InfoType;
  eng::registerEnum<I>({{"Bullet", I::Bullet},
                        {"Score", I::Score},
                        {"BestScore", I::BestScore},
                        {"RoundLeft", I::RoundLeft},
                        {"TimeLeft", I::TimeLeft},
                        {"TimeFloatLeft", I::TimeFloatLeft},
                        {"RewardCoin", I::RewardCoin},
                        {"KillInfo", I::KillInfo},
                        {"RewardExp", I::RewardExp}});
  eng::registerComponent<UI_ShowGameInfo>("UI_ShowGameInfo")
      .field("infoType", &UI_ShowGameInfo::infoType)
      .field("text", &UI_ShowGameInfo::text)
      .field("once", &UI_ShowGameInfo::once)
      .field("countUp", &UI_ShowGameInfo::countUp);
}

}  // namespace farshot
