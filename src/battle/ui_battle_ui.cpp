/*
 * Shows the stage that matches the profile's win count and steps a timed status machine from the
 * button press to the scene load. A press picks the level and enters Login; from there update()
 * makes at most one transition per call through SetStatus, which stamps the clock, does the entry
 * work and stores the new status. The timed statuses measure from that stamp, so status changes
 * should go through SetStatus. The two player records it creates are left in GameController, where
 * the battle's own screens read them.
 */
#include "battle/ui_battle_ui.h"

#include <algorithm>
#include <memory>

#include "match/shooting_player.h"
#include "battle/ui_battle_match_player_ui.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/network.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "kit/widgets/gui_materials.h"
#include "levels/battle_stage_manager.h"
#include "levels/game_level.h"
#include "levels/game_level_manager.h"
#include "match/game_controller.h"
#include "match/game_level_carrier.h"
#include "profile/player_data_manager.h"

namespace farshot {

using Status = UI_BattleUI::BattleStatus;

// The switch has no default; a value outside the enumerators falls through to "?".
std::string_view battleStatusName(Status status) {
  switch (status) {
    case Status::Wait: return "Wait";
    case Status::Login: return "Login";
    case Status::Connected: return "Connected";
    case Status::MatchPlayer: return "MatchPlayer";
    case Status::Matched: return "Matched";
    case Status::InitData: return "InitData";
    case Status::LoadScene: return "LoadScene";
  }
  return "?";
}

// The replaceable hook wins when set; otherwise the device is asked. Both click handlers that
// start a battle go through here.
bool UI_BattleUI::networkUp() const { return networkReachable ? networkReachable() : eng::Network::reachable(); }

void UI_BattleUI::onStart() {
  // The template goes in at index 0, so showStage() counts it as the first star and only makes
  // copies for the rest. This must happen before showStage() runs, and once only, or the same
  // object would occupy two slots.
  if (star) stars.insert(stars.begin(), star);
  if (GUI_Button* b = battleButton.get()) b->SetNewListener(this, &UI_BattleUI::BattleButton_OnClick);
  if (GUI_Button* b = cancelConnectButton.get()) b->SetNewListener(this, &UI_BattleUI::cancelConnectButton_OnClick);
  // The panel belongs to a search under way; the menu opens with none.
  if (status == Status::Wait) hideMatchPanel();
  showStage();
}

// Brings stage icon, name and stars in line with the current win count. GetStage also reports
// through startCount how many stars have been earned within the stage it returns.
void UI_BattleUI::showStage() {
  PlayerDataManager& profile = PlayerDataManager::inter();
  const int preWinCount = profile.preWinCount();
  const int winCount = profile.winCount();
  int startCount = 0;
  const BattleStageManager* ladder = battleStageManager.get();
  const BattleStage::Stage* stage = ladder ? ladder->GetStage(winCount, startCount) : nullptr;
  if (!stage) {
    // The screen still works without a ladder; it just has no stage to show.
    eng::log::error("UI_BattleUI: no battle stage for ", winCount, " wins (",
                    ladder ? "the ladder has no stages" : "no battleStageManager", ")");
  } else {
    if (eng::Image* icon = stageImage.get()) icon->sprite(stage->icon());
    if (eng::Text* label = stageName.get()) label->text(stage->name());
    // Stars made for an earlier stage with more of them would show beside this one's own, or
    // under the open-ended stage's "X" count.
    for (std::size_t i = 0; i < stars.size(); ++i)
      if (eng::SceneObject* icon = stars[i].get()) icon->setActive(static_cast<int>(i) < stage->starCount());
    // A star count below 1 marks the open-ended stage. The loop above has then switched every icon
    // off, since no index is below 0, and the text carries the count instead: 5 earned stars read
    // "X5".
    if (stage->starCount() < 1) {
      if (eng::Text* label = starCountText.get()) {
        label->sceneObject().setActive(true);
        label->text("X" + std::to_string(startCount));
      }
    } else {
      if (eng::Text* label = starCountText.get()) label->sceneObject().setActive(false);
      // With starCount 3, startCount 2 and only the template in the list, passes 1 and 2 each add
      // a copy; stars 0 and 1 are shown in colour and star 2 in gray.
      for (int i = 0; i < stage->starCount(); ++i) {
        // The list grows by one per pass at most, so i never exceeds its size here and the new
        // copy lands exactly at index i.
        if (i >= static_cast<int>(stars.size())) {
          const eng::SceneObject* original = star.get();
          eng::SceneObject* copy = original ? eng::World::current().instantiate(*original, starRoot.get()) : nullptr;
          if (!copy) break;  // no template: the stars shown so far stay
          stars.emplace_back(copy);
          copy->setActive(true);
        }
        eng::SceneObject* icon = stars[static_cast<std::size_t>(i)].get();
        GUI_Materials* look = icon ? icon->getComponent<GUI_Materials>() : nullptr;
        // A star without the material component stays visible but cannot be switched between
        // colour and gray.
        if (!look) continue;
        if (i < startCount)
          look->CancelGrayShader();
        else
          look->SetGrayShader();
      }
    }
  }
  // Marks the current count as seen, even when no stage was found. The profile is written only on
  // a change, so reopening the menu with the same count does not touch it.
  if (preWinCount != winCount) profile.preWinCount(winCount);
}

void UI_BattleUI::BattleButton_OnClick(eng::SceneObject*) {
  if (!networkUp()) {
    eng::log::error(kNoNetworkLine);
    return;
  }
  // The level has to be in place before the status leaves Wait, because from then on update() runs
  // to the scene load without asking again. The else branch covers a null result from
  // levelForStage().
  if (GameLevel* level = levelForStage())
    GameLevelCarrier::Carry(*level);
  else
    GameController::gameLevelPrefab = gameLevel;
  SetStatus(Status::Login);
}

// The opponent's skill and the wind come from the level, so each stage of the ladder has its
// own: level k of the catalogue's first group belongs to the stage with m_stageID k (the top
// stage's level also serves any stage past the group's end).
GameLevel* UI_BattleUI::levelForStage() const {
  const GameLevelManager* manager = levelManager.get();
  const GameLevelGroup* group = manager ? manager->GetGroup(0) : nullptr;
  const BattleStageManager* ladder = battleStageManager.get();
  // Without a catalogue, a non-empty first group or a ladder, the screen's own level is used.
  // Returning on an empty group also keeps the upper bound of the clamp below from becoming -1.
  if (!group || group->levelCount() == 0 || !ladder) return gameLevel.get();
  int startCount = 0;
  const BattleStage::Stage* stage = ladder->GetStage(PlayerDataManager::inter().winCount(), startCount);
  // With 5 levels, a stageID of 2 gives index 2 and a stageID of 7 gives index 4. A missing stage
  // counts as 0, the first level.
  const int index = std::clamp(stage ? stage->stageID() : 0, 0, group->levelCount() - 1);
  return group->GetLevel(index);
}

void UI_BattleUI::LevelIcon_OnClick(eng::SceneObject*) {
  if (!networkUp()) {
    eng::log::error(kNoNetworkLine);
    return;
  }
  SetStatus(Status::Login);
}

void UI_BattleUI::cancelConnectButton_OnClick(eng::SceneObject*) {
  // Wait is what stops the sequence: update() does nothing in it, so no pending transition can
  // fire later.
  SetStatus(Status::Wait);
  // A cancelled search leaves the menu as it was: a panel left up would cover the battle
  // button with a frozen timer and a cancel that cancels nothing.
  hideMatchPanel();
}

void UI_BattleUI::Hide() {
  Olo_ComponentSingletonObject<UI_BattleUI>::Hide();
  hideMatchPanel();
}

void UI_BattleUI::hideMatchPanel() {
  if (UI_Battle_MatchPlayerUI* panel = matchUI.get()) panel->sceneObject().setActive(false);
}

void UI_BattleUI::showMatchPanel() {
  if (UI_Battle_MatchPlayerUI* panel = matchUI.get()) panel->sceneObject().setActive(true);
}

// Enters a status. The time stamp comes first so that it is set whatever the entry work does, and
// the status itself is stored last, so a case that returns early has to set it on its own.
void UI_BattleUI::SetStatus(Status setStatus) {
  statusChangeTiemNote = static_cast<float>(eng::Time::time());
  UI_Battle_MatchPlayerUI* panel = matchUI.get();
  switch (setStatus) {
    case Status::MatchPlayer: {
      showMatchPanel();
      if (panel) panel->Matching();
      // A new wait is drawn for each search; update() compares it with the seconds since the stamp
      // above.
      waitMatchTime = eng::Random::range(kMinMatchSeconds, kMaxMatchSeconds);
      auto me = std::make_shared<ShootingPlayer>();
      me->SetRandomName();
      // The record is held by GameController rather than by this screen, so it does not depend on
      // the menu scene staying loaded.
      GameController::mPlayer = me;
      if (panel) panel->SetMPlayerData(me.get());
      break;
    }
    case Status::Matched: {
      auto opponent = std::make_shared<ShootingPlayer>();
      opponent->SetRandomName();
      GameController::oPlayer = opponent;
      if (panel) {
        panel->SetOPlayerData(opponent.get());
        panel->Matched();
      }
      break;
    }
    case Status::LoadScene: {
      // The scene name is read from gameLevel, even when BattleButton_OnClick carried a different
      // level chosen by levelForStage().
      const GameLevel* level = gameLevel.get();
      const std::string scene = level ? level->loadSceneName() : std::string();
      if (scene.empty()) {
        // Nothing to load: back to the start rather than stuck on a finished search.
        eng::log::error("UI_BattleUI: no battle level to load; matchmaking goes back to Wait");
        // Returning here skips the assignment at the end, which would otherwise overwrite Wait
        // with LoadScene.
        status = Status::Wait;
        return;
      }
      eng::World::current().loadScene(scene);
      break;
    }
    // These statuses have no entry work; the stamp and the assignment below are all they need.
    case Status::Wait:
    case Status::Login:
    case Status::Connected:
    case Status::InitData:
      break;
  }
  status = setStatus;
}

// Advances by one status per call at most, so Login and Connected each last until the next update.
// Wait and LoadScene are resting states that only a click or the new scene ends.
void UI_BattleUI::update() {
  switch (status) {
    case Status::Wait:
    case Status::LoadScene:
      return;
    case Status::Login:
      SetStatus(Status::Connected);
      showMatchPanel();
      return;
    case Status::Connected:
      SetStatus(Status::MatchPlayer);
      return;
    case Status::MatchPlayer:
      // matchTime is taken before SetStatus can restamp the clock, so the last update still shows
      // the full search. With a drawn wait of 3.4, an update at 3.41 seconds moves to Matched and
      // passes 3 to the panel.
      matchTime = static_cast<float>(eng::Time::time()) - statusChangeTiemNote;
      if (matchTime >= waitMatchTime) SetStatus(Status::Matched);
      if (UI_Battle_MatchPlayerUI* panel = matchUI.get()) panel->SetMatchTime(static_cast<int>(matchTime));
      return;
    case Status::Matched:
      // Entering Matched restamped the clock, so this counts from the moment the opponent was
      // presented, not from the start of the search.
      if (static_cast<float>(eng::Time::time()) - statusChangeTiemNote >= kMatchedSeconds) SetStatus(Status::InitData);
      return;
    case Status::InitData:
      SetStatus(Status::LoadScene);
      return;
  }
}

FARSHOT_REGISTER(UI_BattleUI) {
  // The names are the same as those in battleStatusName(), so a new status has to be added in both
  // places.
  eng::registerEnum<Status>({{"Wait", Status::Wait},
                             {"Login", Status::Login},
                             {"Connected", Status::Connected},
                             {"MatchPlayer", Status::MatchPlayer},
                             {"Matched", Status::Matched},
                             {"InitData", Status::InitData},
                             {"LoadScene", Status::LoadScene}});
  eng::registerComponent<UI_BattleUI>("UI_BattleUI")
      .field("levelManager", &UI_BattleUI::levelManager)
      .field("matchUI", &UI_BattleUI::matchUI)
      .field("cancelConnectButton", &UI_BattleUI::cancelConnectButton)
      .field("battleButton", &UI_BattleUI::battleButton)
      .field("battleStageManager", &UI_BattleUI::battleStageManager)
      .field("status", &UI_BattleUI::status)
      .field("gameLevel", &UI_BattleUI::gameLevel)
      .field("stageImage", &UI_BattleUI::stageImage)
      .field("starCountText", &UI_BattleUI::starCountText)
      .field("stageName", &UI_BattleUI::stageName)
      .field("star", &UI_BattleUI::star)
      .field("starRoot", &UI_BattleUI::starRoot)
      .field("stars", &UI_BattleUI::stars)
      .field("matchTime", &UI_BattleUI::matchTime)
      .field("waitMatchTime", &UI_BattleUI::waitMatchTime)
      .field("statusChangeTiemNote", &UI_BattleUI::statusChangeTiemNote);
}

}  // namespace farshot
