// The result flow of a level scene: status change to the lose and complete screens, the
// continue, the exits and their analytics, the pause clock and the tip banner.
#include "ads/advertising_script.h"
#include "engine/core/time.h"
#include "engine/device/simulated_ad_network.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui/hud/hud_fixture.h"

namespace farshot::testing {
namespace {

using Status = GameController::GameStatus;

TEST_F(HudTest, ScreensHideThemselvesWhenTheLevelStarts) {
  buildHud();
  // A scale other than 1 before the start shows that hiding the pause screen really restores the
  // clock.
  eng::Time::timeScale(0.5f);
  start(&level(0));
  EXPECT_TRUE(shown(*hud_));
  for (const eng::Component* screen : {static_cast<eng::Component*>(complete_), static_cast<eng::Component*>(lose_),
                                       static_cast<eng::Component*>(pause_), static_cast<eng::Component*>(tips_)})
    EXPECT_FALSE(shown(*screen)) << screen->sceneObject().path();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the hidden pause screen leaves the clock running";
}

// The status is set directly, so no shots are needed. The HUD and the lose screen must already
// have changed places when the call returns, with no frame in between.
TEST_F(HudTest, LosingSwapsTheHudForTheLoseScreenAtOnce) {
  buildHud();
  start(&level(0));
  eng::LogCapture cap;
  controller().SetStatus(Status::LevelLose);
  EXPECT_FALSE(shown(*hud_));
  EXPECT_TRUE(shown(*lose_));
  EXPECT_TRUE(cap.containsInfo("Game_LevelFailed"));
  EXPECT_FALSE(cap.containsInfo("Game_Complete"));
  EXPECT_TRUE(shown(lose_->watchVideoUI)) << "a score level offers one continue";
  EXPECT_FALSE(shown(lose_->gameOverUI));
}

TEST_F(HudTest, AContinueGivesTwoShotsOnceAndThenOnlyGameOver) {
  buildHud();
  start(&level(0));
  // Five shots use up the bullets with a score of only 5, which is below the goal, so the level is
  // lost.
  for (int i = 0; i < 5; ++i) book(1);
  step();
  ASSERT_EQ(controller().gameStatus, Status::LevelLose);
  ASSERT_TRUE(shown(lose_->watchVideoUI));
  // Drops the events of the loss, so what is recorded afterwards belongs to the continue.
  events_.statuses.clear();
  // Calls the reward itself, without an advertisement. Two of the five shots are handed back, so
  // the fire count falls to 3 and two more shots lose the level again.
  lose_->RewardedVideo();
  EXPECT_EQ(data().fireCount, 3);
  EXPECT_EQ(controller().gameStatus, Status::Gaming);
  EXPECT_TRUE(events_.statuses.empty()) << "the continue raises no status change";
  EXPECT_TRUE(rig().enabled());
  EXPECT_TRUE(shown(*hud_));
  EXPECT_FALSE(shown(*lose_));

  book(1);
  book(1);
  step();
  ASSERT_EQ(controller().gameStatus, Status::LevelLose);
  EXPECT_TRUE(shown(*lose_));
  EXPECT_FALSE(shown(lose_->watchVideoUI)) << "the continue is used up";
  EXPECT_TRUE(shown(lose_->gameOverUI));
}

TEST_F(HudTest, TheContinueIsPaidOnlyByAWatchedVideo) {
  auto& ads = world().createObject("AdvertisingScript").addComponent<AdvertisingScript>();
  // All networks get the same timing, so it does not matter which one serves the video.
  for (AdNet net : kAllAdNets) {
    eng::SimulatedAdSettings& sim = ads.settings[net].simulation;
    sim.loadDelay = 0.1;
    sim.rewardedSeconds = 1.0;
  }
  buildHud();
  start(&level(0));
  stepFor(0.3);  // the first rewarded video has loaded
  for (int i = 0; i < 5; ++i) book(0);
  step();
  ASSERT_TRUE(shown(*lose_));
  click(*lose_->watchVideoButton);
  // The video lasts one second. After 0.5 s it is still playing, and a further 1.0 s takes it past
  // the end, when the reward is paid.
  stepFor(0.5);
  EXPECT_TRUE(shown(*lose_)) << "nothing is granted while the video plays";
  EXPECT_EQ(data().fireCount, 5);
  stepFor(1.0);
  EXPECT_FALSE(shown(*lose_));
  EXPECT_TRUE(shown(*hud_));
  EXPECT_EQ(data().fireCount, 3);
  EXPECT_EQ(controller().gameStatus, Status::Gaming);
  EXPECT_TRUE(lose_->watchVideo);
}

TEST_F(HudTest, LosingAKillLevelOffersNoContinue) {
  level(0).m_goalType = ShootingGameGoalType::Kill;
  buildHud();
  start(&level(0));
  controller().SetStatus(Status::LevelLose);
  EXPECT_FALSE(shown(lose_->watchVideoUI));
  EXPECT_TRUE(shown(lose_->gameOverUI));
}

TEST_F(HudTest, WinningHidesTheHudThenShowsTheCompleteScreen) {
  buildHud();
  start(&level(0));
  eng::LogCapture cap;
  // A single shot of 30 reaches the goal, which the complete screen later shows as 30/30.
  book(30);
  step();
  ASSERT_EQ(controller().gameStatus, Status::LevelComplete);
  EXPECT_TRUE(shown(*hud_));
  // The change has two stages: by 0.45 s the HUD is gone while the complete screen is still
  // waiting, and by 1.15 s that screen is up.
  stepFor(0.45);
  EXPECT_FALSE(shown(*hud_));
  EXPECT_FALSE(shown(*complete_));
  stepFor(0.7);
  EXPECT_TRUE(shown(*complete_));
  EXPECT_TRUE(cap.containsInfo("Game_Complete"));
  EXPECT_EQ(complete_->scoreText->text(), "30/30");
  EXPECT_TRUE(shown(complete_->gameLevelUI));
  EXPECT_FALSE(shown(complete_->battleUI));
  EXPECT_TRUE(shown(*complete_->restartButton));
  EXPECT_TRUE(shown(*complete_->nextButton));
}

TEST_F(HudTest, StarImageShowsOnlyAStarCountItHasASpriteFor) {
  buildHud();
  auto image = &node(*complete_->gameLevelUI, "Stars").addComponent<eng::Image>();
  complete_->starLevelImage = image;
  // Three sprites cover one to three stars, with the icon at index stars - 1. Two stars use index
  // 1, while 0 and 4 fall outside the list and must leave the image empty.
  for (int i = 0; i < 3; ++i) complete_->starLevelIcon.push_back(std::make_shared<eng::Sprite>(nullptr));
  start(&level(0));
  for (int stars : {0, 4, 2}) {
    SCOPED_TRACE(stars);
    // Cleared each time, so a sprite from the case before cannot pass for a new one.
    image->sprite(nullptr);
    data().starLevel = stars;
    complete_->Show();
    EXPECT_EQ(image->sprite(), stars == 2 ? complete_->starLevelIcon[1] : nullptr);
  }
}

TEST_F(HudTest, WinningAKillLevelShowsKillsAndNoNext) {
  level(0).m_goalType = ShootingGameGoalType::Kill;
  level(0).starScores = {1, 2, 3};
  buildHud();
  start(&level(0));
  // Completion is forced without a kill, so the screen reads Kill:0/3, with the goal taken from
  // the third star score.
  controller().SetStatus(Status::LevelComplete);
  stepFor(1.2);
  EXPECT_FALSE(shown(*hud_));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  ASSERT_TRUE(shown(*complete_));
  EXPECT_EQ(complete_->scoreText->text(), "Kill:0/3");
  EXPECT_FALSE(shown(*complete_->nextButton));
}

// One button on one screen, the level it is pressed in and what must follow.
struct ExitCase {
  const char* what;
  int level;
  const char* screen;
  const char* button;
  const char* scene;
  const char* event;  // nullptr: none
  int nextLevel;      // the level stored for the next scene, -1: unchanged
};

TEST_F(HudTest, ExitsLoadTheirScenes) {
  // Level 1 is the last one, so Next there falls back to the scene called Level, logs no event and
  // stores no next level.
  const ExitCase cases[] = {
      {"complete main", 0, "Complete", "Main", "Level", nullptr, -1},
      {"complete restart", 0, "Complete", "Restart", "Range0", "Game_Restart", -1},
      {"complete next", 0, "Complete", "Next", "Range1", "Game_Complete", 1},
      {"next after the last level", 1, "Complete", "Next", "Level", nullptr, -1},
      {"lose main", 0, "Lose", "Main", "Level", nullptr, -1},
      {"lose restart", 0, "Lose", "Restart", "Range0", "Game_Restart", -1},
      {"pause main", 0, "Pause", "Main", "Level", nullptr, -1},
      {"pause restart", 0, "Pause", "Restart", "Range0", "Game_Restart", -1},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An exit changes the stored next level and begins a load, so each case starts in a fresh
    // world.
    newWorld();
    level(0).m_sceneName = "Range0";
    level(1).m_sceneName = "Range1";
    buildHud();
    start(&level(c.level));
    eng::LogCapture cap;
    auto* b = canvas_->find(std::string(c.screen) + "/" + c.button);
    ASSERT_NE(b, nullptr);
    // The click is delivered even though the screen is hidden, so no case has to win, lose or
    // pause first.
    click(*b->getComponent<GUI_Button>());
    EXPECT_TRUE(cap.containsInfo(std::string("Loading scene ") + c.scene)) << "no load of " << c.scene;
    if (c.event) {
      EXPECT_TRUE(cap.containsInfo(c.event));
    }
    EXPECT_FALSE(cap.containsInfo("Game_Restart") && !c.event);
    // Only Next with a level to follow stores one; for the other exits the stored level is
    // expected to be null.
    EXPECT_EQ(GameController::gameLevelPrefab.get(), c.nextLevel < 0 ? nullptr : &level(c.nextLevel));
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
  }
}

TEST_F(HudTest, PauseStopsTheClockUntilContinue) {
  buildHud();
  start(&level(0));
  click(*hud_->pauseButton);
  EXPECT_TRUE(shown(*pause_));
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  const double before = eng::Time::time();
  // Frames still run while paused, but the game time must not move at all, hence the exact
  // comparison.
  step(5);
  EXPECT_EQ(eng::Time::time(), before) << "the game clock stands still";
  click(*pause_->restartButton);
  EXPECT_FALSE(shown(*pause_));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);

  // Leaving for the menu has to restore the clock as well, or the next scene would begin frozen.
  click(*hud_->pauseButton);
  click(*pause_->mainButton);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(shown(*pause_));
}

TEST_F(HudTest, TipBannerShowsItsText) {
  buildHud();
  start(&level(0));
  EXPECT_EQ(UI_TipsUI::instance(), tips_);
  tips_->Show("Not enough gold");
  EXPECT_TRUE(shown(*tips_));
  EXPECT_EQ(tips_->text->text(), "Not enough gold");
}

// start is left out on purpose, so the bridge finds no controller on its first frame. It logs the
// error and switches off only its own object.
TEST_F(HudTest, WithoutAControllerTheStatusBridgeHidesItself) {
  buildHud();
  eng::LogCapture cap;
  step();
  EXPECT_TRUE(cap.containsError("GameController does not exist!"));
  EXPECT_FALSE(canvas_->find("Flow")->activeSelf());
  EXPECT_TRUE(shown(*hud_)) << "the rest of the canvas stays as laid out";
}

}  // namespace
}  // namespace farshot::testing

namespace farshot::testing {
namespace {

// Battle replaces the usual level panels with its own, both during the match and on the complete
// screen. Restart and Next are hidden there, which leaves Main as the way out.
TEST_F(HudTest, BattleShowsItsOwnPanelsAndOnlyTheWayBackToTheMenu) {
  level(0).m_gameMode = ShootingGameMode::Battle;
  buildHud();
  start(&level(0));
  EXPECT_TRUE(shown(hud_->battleUI));
  EXPECT_FALSE(shown(*hud_->pauseButton));
  EXPECT_FALSE(shown(hud_->bulletUI));
  controller().SetStatus(GameController::GameStatus::LevelComplete);
  stepFor(1.2);
  ASSERT_TRUE(shown(*complete_));
  EXPECT_TRUE(shown(complete_->battleUI));
  EXPECT_FALSE(shown(complete_->gameLevelUI));
  EXPECT_FALSE(shown(*complete_->restartButton));
  EXPECT_FALSE(shown(*complete_->nextButton));
  EXPECT_TRUE(shown(*complete_->mainButton));
}

}  // namespace
}  // namespace farshot::testing
