// The battle menu: random opponent names from the seeded generator, the timed
// matchmaking sequence, cancel, the network check, and the stage with its stars.
#include <gtest/gtest.h>

#include <set>

#include "match/shooting_player.h"
#include "battle/ui_battle_match_player_ui.h"
#include "battle/ui_battle_ui.h"
#include "battle_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/network.h"
#include "kit/widgets/gui_button.h"
#include "kit/widgets/gui_materials.h"
#include "levels/levels_fixture.h"
#include "match/game_controller.h"
#include "profile/player_data_manager.h"

namespace farshot {
namespace {

using Status = UI_BattleUI::BattleStatus;
using namespace battletest;

// Drives the battle menu through a stepped world and checks the statuses it passes on the way from
// a click to the battle level. The fixture builds the screen in code; a test starts it through a
// click handler, a button event or SetStatus, then steps frames so that the sequence can advance.
// The player records, the chosen level and the network answer are statics that outlive a world, so
// the fixture resets them around each test. Time is counted in frames of kDt seconds, so 20 frames
// make one second.
constexpr double kDt = 0.05;

TEST(ShootingPlayerNames, SeededDrawsRepeatAndReachBothEndsOfTheList) {
  // The set drops duplicates, so a size of 30 also proves that no name is listed twice.
  const std::set<std::string_view> listed(ShootingPlayer::kRandomNames.begin(), ShootingPlayer::kRandomNames.end());
  ASSERT_EQ(listed.size(), 30u) << "thirty different first names";
  EXPECT_EQ(ShootingPlayer::kRandomNames.front(), "John");
  EXPECT_EQ(ShootingPlayer::kRandomNames.back(), "Charles");

  // Reseeds before drawing, so the result depends on the seed alone and not on earlier draws. With
  // 600 draws over 30 names a name comes up about 20 times on average, enough to expect both the
  // first and the last entry.
  auto draw = [](std::uint64_t seed) {
    eng::Random::seed(seed);
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
      ShootingPlayer p;
      p.SetRandomName();
      names.push_back(p.playerName);
    }
    return names;
  };
  const std::vector<std::string> first = draw(7);
  EXPECT_EQ(first, draw(7)) << "one seed, one sequence of opponents";
  EXPECT_NE(first, draw(8));
  std::set<std::string> seen(first.begin(), first.end());
  // A name outside the list would mean an index past its ends.
  for (const std::string& n : seen) EXPECT_TRUE(listed.count(n)) << n;
  EXPECT_TRUE(seen.count("John") && seen.count("Charles")) << "both ends of the list can come up";
}

// The raw pointers below refer to objects owned by the world. They hold only until that world is
// reset or its scene is swapped, and build() must run before the helpers that use them.
class MatchmakingTest : public testing::StoreWorldTest {
 protected:
  void SetUp() override {
    StoreWorldTest::SetUp();
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
    GameController::gameLevelPrefab = nullptr;
    gNetworkUp = true;
    UI_BattleUI::networkReachable = &fakeNetwork;
    // A fixed seed makes the drawn search time and opponent name the same on each run.
    eng::Random::seed(3);
  }
  void TearDown() override {
    // With a null pointer the screen asks the device instead, so the fake must not stay behind for
    // other tests.
    UI_BattleUI::networkReachable = nullptr;
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
    GameController::gameLevelPrefab = nullptr;
    // The registered builders capture a test's local flag by reference, so they must not outlive
    // that test.
    eng::SceneRegistry::remove("BattleArenaTest");
    StoreWorldTest::TearDown();
  }

  // The screen with its match panel, buttons, stage labels and a star template; the
  // ladder has stages of `stars` stars.
  UI_BattleUI& build(const std::vector<int>& stars = {3, 0}) {
    eng::SceneObject& root = world().createObject("BattleUI");
    // The root stays inactive while it is wired up and is switched on last, so the screen wakes
    // with its references already set.
    root.setActive(false);
    ladder_ = &root.createChild("Ladder").addComponent<BattleStageManager>();
    // A star count of 0 makes a stage open-ended. With {3, 0} the first three wins belong to
    // Stage0 and the later ones to Stage1.
    ladder_->m_battleStages = {ladderTier(stars)};
    level_ = &root.createChild("Level").addComponent<GameLevel>();
    level_->m_gameMode = ShootingGameMode::Battle;
    // Must match the name the tests register their arena builder under, or the load finds no
    // scene.
    level_->m_sceneName = "BattleArenaTest";

    eng::SceneObject& match = root.createChild("Match");
    panel_ = &match.addComponent<UI_Battle_MatchPlayerUI>();
    panel_->mPlayerName = &label(match, "MName");
    panel_->oPlayerName = &label(match, "OName");
    panel_->matchTimeText = &label(match, "Time");
    panel_->matchingUI = &match.createChild("Searching");
    // The panel starts hidden, so a test that finds it active knows that the screen opened it.
    match.setActive(false);

    UI_BattleUI& ui = root.addComponent<UI_BattleUI>();
    ui.matchUI = panel_;
    ui.battleStageManager = ladder_;
    ui.gameLevel = level_;
    ui.battleButton = &root.createChild("Battle").addComponent<GUI_Button>();
    ui.cancelConnectButton = &root.createChild("Cancel").addComponent<GUI_Button>();
    ui.stageName = &label(root, "StageName");
    ui.starCountText = &label(root, "StarCount");
    ui.stageImage = &image(root, "StageImage");
    eng::SceneObject& starRoot = root.createChild("Stars");
    eng::SceneObject& star = starRoot.createChild("Star");
    star.addComponent<eng::Image>();
    star.addComponent<GUI_Materials>();
    // The template already sits under the star root, because the screen uses it as the first star
    // and adds copies only for the others.
    ui.star = &star;
    ui.starRoot = &starRoot.transform();
    root.setActive(true);
    ui_ = &ui;
    return ui;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world().step(kDt);
  }
  std::string timerText() const { return panel_->matchTimeText->text(); }
  bool searching() const { return panel_->matchingUI->activeSelf(); }
  // Uses at(), so asking for a star the screen did not make throws instead of reading past the
  // list.
  bool gray(int i) const { return ui_->stars.at(static_cast<std::size_t>(i))->getComponent<GUI_Materials>()->isGray; }

  BattleStageManager* ladder_ = nullptr;
  GameLevel* level_ = nullptr;
  UI_Battle_MatchPlayerUI* panel_ = nullptr;
  UI_BattleUI* ui_ = nullptr;
};

TEST_F(MatchmakingTest, ClickRunsLoginConnectSearchMatchedAndLoadsTheBattleLevel) {
  bool arenaBuilt = false;
  // The assignment is also the return value: the builder records that it ran and reports success
  // to the loader.
  eng::SceneRegistry::add("BattleArenaTest", [&](eng::Scene&, std::string&) { return arenaBuilt = true; });
  UI_BattleUI& ui = build();
  // The first frame starts the screen, which binds the button, so the click must come after it.
  step();
  ASSERT_EQ(UI_BattleUI::instance(), &ui);

  ui.battleButton->onButtonEventClick.raise(&ui.battleButton->sceneObject());
  EXPECT_EQ(ui.status, Status::Login) << "the battle button is bound at start";
  EXPECT_EQ(GameController::gameLevelPrefab.get(), level_);
  step();
  EXPECT_EQ(ui.status, Status::Connected);
  EXPECT_TRUE(panel_->sceneObject().activeSelf());
  // Hidden by hand so that the check after the next frame proves the search switched it on.
  panel_->matchingUI->setActive(false);
  step();  // the panel starts (indicator hidden), then the search shows it
  ASSERT_EQ(ui.status, Status::MatchPlayer);
  EXPECT_TRUE(searching());
  EXPECT_GE(ui.waitMatchTime, 1.0f);
  EXPECT_LE(ui.waitMatchTime, 6.0f);
  ASSERT_TRUE(GameController::mPlayer);
  EXPECT_EQ(panel_->mPlayerName->text(), "Me");
  // The opponent's record appears only once the search has ended.
  EXPECT_FALSE(GameController::oPlayer);

  ui.waitMatchTime = 1.0f;  // pin the drawn search time
  std::vector<std::string> timers;
  // Collects the label after each frame of the search, including the frame that ends it.
  while (ui.status == Status::MatchPlayer) {
    step();
    timers.push_back(timerText());
  }
  // The label shows whole seconds rounded down: 0.05 s after the first frame is 00:00, and 1.0 s
  // after the twentieth is 00:01.
  EXPECT_EQ(timers.front(), "00:00");
  EXPECT_EQ(timers.back(), "00:01") << "the frame that reaches the search time shows it";
  EXPECT_EQ(timers.size(), 20u) << "1 s of searching at 0.05 s a frame";
  ASSERT_EQ(ui.status, Status::Matched);
  ASSERT_TRUE(GameController::oPlayer);
  EXPECT_EQ(panel_->oPlayerName->text(), GameController::oPlayer->playerName);
  EXPECT_FALSE(searching());

  const double matchedAt = eng::Time::time();
  while (ui.status == Status::Matched) step();
  // Half a frame of tolerance accepts exactly 20 frames; 19 or 21 would be off by 0.05 s, twice
  // what is allowed.
  EXPECT_NEAR(eng::Time::time() - matchedAt, 1.0, kDt / 2) << "the opponent shows for a second";
  EXPECT_EQ(ui.status, Status::InitData);
  EXPECT_FALSE(arenaBuilt);
  step();  // LoadScene, the scene swaps at the end of the frame
  // The swap destroys the menu, so ui and the fixture's pointers must not be used from here on.
  // Only the local flag and the static instance are read.
  EXPECT_TRUE(arenaBuilt);
  EXPECT_EQ(UI_BattleUI::instance(), nullptr) << "the menu went with its scene";
}

TEST_F(MatchmakingTest, CancelDuringTheSearchFreezesTheTimerAndNeverLoads) {
  bool arenaBuilt = false;
  eng::SceneRegistry::add("BattleArenaTest", [&](eng::Scene&, std::string&) { return arenaBuilt = true; });
  UI_BattleUI& ui = build();
  step();
  ui.BattleButton_OnClick(nullptr);
  // One frame takes Login to Connected and the next takes Connected to MatchPlayer.
  step(2);
  // The longest search time keeps the search running through the 2.2 s wait below, whatever was
  // drawn.
  ui.waitMatchTime = 6.0f;
  while (eng::Time::time() - ui.statusChangeTiemNote < 2.2) step();
  // 2.2 s lies well inside the third second, so a frame more or less still reads 00:02.
  const std::string frozen = timerText();
  EXPECT_EQ(frozen, "00:02");
  ASSERT_TRUE(panel_->sceneObject().activeSelf());
  ui.cancelConnectButton->onButtonEventClick.raise(nullptr);
  EXPECT_EQ(ui.status, Status::Wait);
  EXPECT_FALSE(panel_->sceneObject().activeSelf()) << "a cancelled search leaves no panel over the menu";
  // 200 frames are 10 s, longer than the 6 s search and the 1 s opponent display together. A
  // sequence that survived the cancel would have loaded the arena by now.
  step(200);
  EXPECT_EQ(ui.status, Status::Wait);
  EXPECT_EQ(timerText(), frozen);
  EXPECT_FALSE(arenaBuilt);
  EXPECT_FALSE(GameController::oPlayer);

  // A new start runs the whole sequence again with new records.
  const ShootingPlayer* firstMe = GameController::mPlayer.get();
  ui.BattleButton_OnClick(nullptr);
  step(3);
  EXPECT_EQ(ui.status, Status::MatchPlayer);
  EXPECT_TRUE(panel_->sceneObject().activeSelf());
  EXPECT_NE(GameController::mPlayer.get(), firstMe);
}

TEST_F(MatchmakingTest, NoNetworkLogsOnceAndStaysInWait) {
  UI_BattleUI& ui = build();
  step();
  gNetworkUp = false;
  // Both handlers have the same signature, so one loop over member pointers checks that each way
  // to start asks for the network first.
  for (auto start : {&UI_BattleUI::BattleButton_OnClick, &UI_BattleUI::LevelIcon_OnClick}) {
    // A new capture for each handler, so the count of one error belongs to that click alone.
    eng::LogCapture cap;
    (ui.*start)(nullptr);
    EXPECT_TRUE(cap.containsError("The network is not available,Please check your network settings"));
    EXPECT_EQ(cap.errors().size(), 1u);
    // Further frames show that the refused click left nothing pending that would start later.
    step(3);
    EXPECT_EQ(ui.status, Status::Wait);
  }
  EXPECT_FALSE(GameController::gameLevelPrefab) << "an offline click chooses no level";
  gNetworkUp = true;
  ui.LevelIcon_OnClick(nullptr);
  EXPECT_EQ(ui.status, Status::Login);
  EXPECT_FALSE(GameController::gameLevelPrefab) << "the level icon start leaves the slot alone";

  // Without a test answer the screen asks the device, which --offline turns off.
  UI_BattleUI::networkReachable = nullptr;
  eng::Network::setForcedOffline(true);
  // The icon click above left the screen in Login, so it is put back to Wait before the next
  // start.
  ui.SetStatus(Status::Wait);
  eng::LogCapture cap;
  ui.BattleButton_OnClick(nullptr);
  // The switch is global, so it is turned off before the checks and does not reach other tests.
  eng::Network::setForcedOffline(false);
  EXPECT_TRUE(cap.containsError("The network is not available"));
  EXPECT_EQ(ui.status, Status::Wait);
}

TEST_F(MatchmakingTest, NoLevelToLoadGoesBackToWait) {
  UI_BattleUI& ui = build();
  step();
  ui.gameLevel = nullptr;
  eng::LogCapture cap;
  // Enters LoadScene directly, without a search. No frame is stepped afterwards, so the fall back
  // to Wait must happen inside SetStatus itself.
  ui.SetStatus(Status::LoadScene);
  EXPECT_EQ(ui.status, Status::Wait);
  EXPECT_TRUE(cap.containsError("no battle level"));
}

TEST_F(MatchmakingTest, StageShowsLitAndGreyStarsOrAnOpenCount) {
  // One ladder and win count with the stage display expected from them; count is read only when
  // lit is negative.
  struct Case {
    const char* what;
    std::vector<int> ladder;
    int wins;
    const char* stage;
    int lit;    // -1: the stage has no star icons
    int shown;  // star icons in use
    const char* count;
  };
  // The display counts the win being played for, one more than the wins so far. With {3, 0} and 1
  // win that is the second, so two of three stars are lit. With 7 wins it is the eighth, and 8 - 3
  // = 5 gives X5 in the open stage.
  const Case cases[] = {
      {"second win of a three-star stage", {3, 0}, 1, "Stage0", 2, 3, nullptr},
      {"first win lights one", {3, 0}, 0, "Stage0", 1, 3, nullptr},
      {"open-ended stage counts instead", {3, 0}, 7, "Stage1", -1, 0, "X5"},
      {"five-star stage grows the star list", {5}, 4, "Stage0", 5, 5, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    world_.reset();  // one world at a time
    world_ = std::make_unique<eng::World>();
    // Set before the screen is built, because the stage display is filled in when the screen
    // starts.
    PlayerDataManager::inter().winCount(k.wins);
    UI_BattleUI& ui = build(k.ladder);
    step();
    EXPECT_EQ(ui.stageName->text(), k.stage);
    EXPECT_EQ(PlayerDataManager::inter().preWinCount(), k.wins) << "the screen catches the old count up";
    if (k.lit < 0) {
      EXPECT_TRUE(ui.starCountText->sceneObject().activeSelf());
      EXPECT_EQ(ui.starCountText->text(), k.count);
      continue;
    }
    EXPECT_FALSE(ui.starCountText->sceneObject().activeSelf());
    ASSERT_EQ(static_cast<int>(ui.stars.size()), k.shown);
    // Stars light from the left: with 2 of 3 lit, stars 0 and 1 are in colour and star 2 is grey.
    for (int i = 0; i < k.shown; ++i) EXPECT_EQ(gray(i), i >= k.lit) << "star " << i;
    EXPECT_EQ(ui.stars[0].get(), ui.star.get()) << "the template is the first star";
    for (int i = 1; i < k.shown; ++i) EXPECT_EQ(ui.stars[i]->transform().parent(), ui.starRoot.get());
  }
}

TEST_F(MatchmakingTest, EmptyLadderIsReportedAndTheScreenStillStarts) {
  // The capture opens before build(), so an error logged while the screen wakes is caught as well
  // as one from its first frame.
  eng::LogCapture cap;
  UI_BattleUI& ui = build({});
  step();
  EXPECT_TRUE(cap.containsError("no battle stage"));
  ui.BattleButton_OnClick(nullptr);
  EXPECT_EQ(ui.status, Status::Login);
}

TEST_F(MatchmakingTest, HideAlsoHidesTheMatchPanel) {
  UI_BattleUI& ui = build();
  step();
  ui.BattleButton_OnClick(nullptr);
  step();
  ASSERT_TRUE(panel_->sceneObject().activeSelf());
  ui.Hide();
  EXPECT_FALSE(ui.sceneObject().activeSelf());
  // activeSelf reads the panel's own flag and ignores its parent. Hiding the root alone would
  // leave it true, and the panel would come back with the menu.
  EXPECT_FALSE(panel_->sceneObject().activeSelf());
}

TEST(MatchPanelTimer, MinutesAndSecondsWithLeadingZeros) {
  eng::World world;
  eng::SceneObject& o = world.createObject("Match");
  UI_Battle_MatchPlayerUI& panel = o.addComponent<UI_Battle_MatchPlayerUI>();
  panel.matchTimeText = &label(o, "Time");
  // The first entry spells out std::pair so that the compiler can deduce the type of the whole
  // list. 75 s is one minute and 15 s, hence 01:15.
  for (auto [seconds, text] : {std::pair{75, "01:15"}, {0, "00:00"}, {4, "00:04"}, {600, "10:00"}}) {
    panel.SetMatchTime(seconds);
    EXPECT_EQ(panel.matchTimeText->text(), text);
    EXPECT_EQ(panel.matchTime, seconds);
  }
}

}  // namespace
}  // namespace farshot
