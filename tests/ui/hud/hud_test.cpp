// The in-game HUD against a running match: hit feedback, score bar and stars, wind,
// panels by level kind, boosters, and the match labels.
#include <cmath>

#include "profile/player_data_manager.h"
#include "targets/shooting_target.h"
#include "ui/hud/hud_fixture.h"
#include "ui/hud/ui_show_game_info.h"
#include "ui/store/ui_show_video_bouns_info.h"

namespace farshot::testing {
namespace {

using Goal = ShootingGameGoalType;

// One shot and the text expected for it. The ring matters for score levels and the organ for kill
// levels; the other value is left at zero.
struct HitCase {
  const char* what;
  Goal goal;
  bool hit;
  int ring;
  ShootingOrganTargetType organ;
  const char* text;
};

TEST_F(HudTest, HitFeedbackAfterEachShot) {
  const HitCase cases[] = {
      {"score miss", Goal::Score, false, 0, {}, "MISS"},
      {"bull's-eye", Goal::Score, true, 10, {}, "X10"},
      {"ring nine", Goal::Score, true, 9, {}, "X9"},
      {"kill miss", Goal::Kill, false, 0, {}, "MISS"},
      {"heart", Goal::Kill, true, 0, ShootingOrganTargetType::Heart, "Hit Heart"},
      {"right leg", Goal::Kill, true, 0, ShootingOrganTargetType::RightLeg, "Hit RightLeg"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh world, because the feedback is expected to be hidden again before
    // its first shot.
    newWorld();
    level(0).m_goalType = c.goal;
    buildHud();
    start(&level(0));
    EXPECT_FALSE(shown(hud_->scoreHUDUI)) << "hidden until the first shot";
    auto& target = world().createObject("Target").addComponent<ShootingTarget>();
    target.m_organTargetType = c.organ;
    FireData shot;
    shot.ring = c.ring;
    // A shot without a target is a miss, whatever its ring says.
    if (c.hit) shot.AddTarget(target, {0, 0, 10});
    // Raising the event directly tests the HUD's reaction alone, with no need to aim or let a
    // bullet fly.
    controller().onFired.raise(&shot);
    EXPECT_EQ(hud_->hitScoreText->text(), c.text);
    EXPECT_TRUE(shown(hud_->scoreHUDUI));
  }
}

// The third star score is the full bar, and both the fill and the star positions are measured
// against it.
TEST_F(HudTest, BookedShotsFillTheScoreBarAndLightTheStarsAtTheirScores) {
  // A score level against the clock measures its bar the same way.
  for (const ShootingGameLimitType limit : {ShootingGameLimitType::Bullet, ShootingGameLimitType::Time}) {
    SCOPED_TRACE(limit == ShootingGameLimitType::Bullet ? "bullets" : "time");
    newWorld();
    level(0).starScores = {100, 200, 300};
    // The steps below book five shots, so a larger bullet limit and a long time limit keep the
    // level from ending part way.
    level(0).m_bulletLimit = 20;
    level(0).m_limitType = limit;
    level(0).m_timeLimit = 600;
    buildHud();
    start(&level(0));
    EXPECT_EQ(hud_->maxScore, 300);
    // A star sits at -300 + 600 * score / 300. A score of 100 gives -100, 200 gives 100 and 300
    // gives the right end at 300.
    const float xs[] = {-100, 100, 300};  // on a 600-wide bar
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hud_->stars[i]->transform().localPosition().x, xs[i]) << i;
    EXPECT_FLOAT_EQ(hud_->stars[0]->transform().localPosition().y, UI_GameUI::kStarHeight);
    // The stars are placed by code while the canvas lays itself out every frame, so the positions
    // are checked again after two frames.
    step(2);
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(hud_->stars[i]->transform().localPosition().x, xs[i])
          << i << ": moved by the canvas pass";

    struct Step {
      int ring;
      const char* text;
      float slider;
      bool stars[3];
    };
    // Each ring adds to the score before it: 0, 99, 100, 250, 300. The step from 99 to 100 shows
    // that a star lights on reaching its score exactly and not one point earlier.
    const Step steps[] = {{0, "Score:0/300", 0, {false, false, false}},
                          {99, "Score:99/300", 0.33f, {false, false, false}},
                          {1, "Score:100/300", 0.333333f, {true, false, false}},
                          {150, "Score:250/300", 0.833333f, {true, true, false}},
                          {50, "Score:300/300", 1, {true, true, true}}};
    for (const Step& s : steps) {
      SCOPED_TRACE(s.text);
      book(s.ring);
      step();
      EXPECT_EQ(hud_->scoreText->text(), s.text);
      EXPECT_NEAR(hud_->scoreSlider->value(), s.slider, 1e-3);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(hud_->starReached(i), s.stars[i]) << "star " << i;
    }
  }
}

// The arrow image points up at angle zero and turns counterclockwise, so wind to the right is -90
// and wind to the left 90. The strength is rounded to two decimals, which turns 0.126 into 0.13.
TEST_F(HudTest, WindArrowAndText) {
  level(0).m_haveWind = true;
  buildHud();
  start(&level(0));
  EXPECT_TRUE(shown(hud_->windUI));
  struct {
    glm::vec3 dir;
    float inten;
    float z;
    const char* text;
  } cases[] = {{{1, 0, 0}, 2.5f, -90, "Wind:2.50"},
               {{-1, 0, 0}, 3.5f, 90, "Wind:3.50"},
               {{0, 1, 0}, 0.126f, 0, "Wind:0.13"},
               {{0, -1, 0}, 1, 180, "Wind:1.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    controller().onWindUpdate.raise(c.dir, c.inten);
    const float z = hud_->arrowIcon->transform().localEulerAngles().z;
    // The engine may report an angle a full turn away from the expected one. The remainder folds
    // that out: 270 against -90 differs by 360, which becomes 0.
    EXPECT_NEAR(std::remainder(z - c.z, 360.0f), 0, 1e-3) << z;
    EXPECT_EQ(hud_->windText->text(), c.text);
  }
}

TEST_F(HudTest, PanelsFollowTheLevelKind) {
  struct {
    const char* what;
    ShootingGameLimitType limit;
    Goal goal;
    bool bullets, time, kills, score, boosters;
  } cases[] = {
      {"bullets and score", ShootingGameLimitType::Bullet, Goal::Score, true, false, false, true, true},
      {"time and kills", ShootingGameLimitType::Time, Goal::Kill, false, true, true, false, false}};
  // The two kinds differ in both limit and goal, so each panel of a pair is seen once shown and
  // once hidden.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newWorld();
    level(0).m_limitType = c.limit;
    level(0).m_goalType = c.goal;
    level(0).m_haveWind = false;
    buildHud();
    start(&level(0));
    EXPECT_FALSE(shown(hud_->windUI));
    EXPECT_TRUE(shown(hud_->gameLevelUI));
    EXPECT_FALSE(shown(hud_->battleUI));
    EXPECT_FALSE(shown(hud_->alertUI));
    EXPECT_TRUE(shown(*hud_->pauseButton));
    EXPECT_EQ(shown(hud_->bulletUI), c.bullets);
    EXPECT_EQ(shown(hud_->timeRaceUI), c.time);
    EXPECT_EQ(shown(hud_->killUI), c.kills);
    EXPECT_EQ(shown(hud_->scoreUI), c.score);
    EXPECT_EQ(shown(*hud_->clearWindButton), c.boosters);
    // No three-star score to measure against outside bullet levels: the bar stays empty.
    step();
    if (!c.bullets) {
      EXPECT_EQ(hud_->scoreSlider->value(), 0);
    }
    // The alert panel was hidden at the start, so the event alone has to bring it up.
    controller().onAlert.raise();
    EXPECT_TRUE(shown(hud_->alertUI));
  }
}

TEST_F(HudTest, ABoosterIsUsedOncePerLevelAndOnlyWhenOwned) {
  // The level needs wind, or the wind panel would be hidden from the start and the click would
  // prove nothing.
  level(0).m_haveWind = true;
  buildHud();
  // Has to come after buildHud, which creates the boosters, and before start, so the HUD picks up
  // the stored counts.
  ownBoosters(2);
  start(&level(0));
  step();
  UI_GameUI_GameBoosterUI& clear = booster(hud_->clearWindButton);
  EXPECT_EQ(clear.countText->text(), "2");
  ASSERT_TRUE(shown(hud_->windUI));
  // One click has to do everything at once: hide the panel, set the rig's flag, remove the match's
  // wind, spend one of the two boosters and gray the button.
  click(*hud_->clearWindButton);
  EXPECT_FALSE(shown(hud_->windUI));
  EXPECT_TRUE(rig().useClearWind());
  EXPECT_EQ(controller().gameWind(), nullptr);
  EXPECT_EQ(clear.booster->count(), 1);
  EXPECT_TRUE(clear.guiMaterials->isGray);
  // One booster is still owned here, so it is the use in this level that blocks the click and not
  // an empty stock.
  click(*hud_->clearWindButton);
  EXPECT_EQ(clear.booster->count(), 1) << "the second click spends nothing";

  click(*hud_->maxZoomButton);
  click(*hud_->scoreBounsButton);
  EXPECT_TRUE(rig().useMaxZoom());
  EXPECT_TRUE(rig().useScoreBouns());
  EXPECT_EQ(booster(hud_->maxZoomButton).booster->count(), 1);
}

TEST_F(HudTest, ABoosterNotOwnedStartsGrayedAndDoesNothing) {
  buildHud();
  // Stored as an explicit zero, so counts left by another test cannot let the click through.
  ownBoosters(0);
  start(&level(0));
  UI_GameUI_GameBoosterUI& zoom = booster(hud_->maxZoomButton);
  EXPECT_FALSE(zoom.haveBooster);
  EXPECT_FALSE(shown(zoom.countUI));
  EXPECT_TRUE(zoom.guiMaterials->isGray);
  click(*hud_->maxZoomButton);
  EXPECT_FALSE(rig().useMaxZoom());
  EXPECT_EQ(zoom.booster->count(), 0);
}

TEST_F(HudTest, MatchLabels) {
  level(0).m_bulletLimit = 5;
  // The third star score is also the kill goal, hence Kill:0/3 below.
  level(0).starScores = {1, 2, 3};
  buildHud();
  auto& l = node(*canvas_, "Labels");
  // The two score labels get the same object name, since it is made from the type; the test tells
  // them apart by the returned pointers.
  auto add = [&](UI_ShowGameInfo::InfoType type, bool once = false) {
    auto& info = l.addComponent<UI_ShowGameInfo>();
    info.infoType = type;
    info.text = &label(l, "L" + std::to_string(static_cast<int>(type)));
    info.once = once;
    return &info;
  };
  using I = UI_ShowGameInfo::InfoType;
  auto* bullets = add(I::Bullet);
  auto* score = add(I::Score);
  auto* frozen = add(I::Score, true);
  auto* coins = add(I::RewardCoin);
  auto* exp = add(I::RewardExp);
  auto* kills = add(I::KillInfo);
  auto* best = add(I::BestScore);
  // The labels exist before the match starts, so the frozen one takes the opening score of 0 and
  // keeps it after two points are booked.
  start(&level(0));
  EXPECT_EQ(bullets->text->text(), "5");
  EXPECT_EQ(kills->text->text(), "Kill:0/3");
  // A booked shot uses a bullet even when it scores nothing: two shots take the count from 5 to 3
  // while the score reaches only 2.
  book(2);
  book(0);
  data().rewardCoin(40);
  data().rewardExp(7);
  step();
  EXPECT_EQ(bullets->text->text(), "3");
  EXPECT_EQ(score->text->text(), "2");
  EXPECT_EQ(frozen->text->text(), "0") << "once: kept as it was first shown";
  EXPECT_EQ(coins->text->text(), "X40");
  EXPECT_EQ(exp->text->text(), "X7");
  // The best score is separate from the running one and stays at 0 while the match is still being
  // played.
  EXPECT_EQ(best->text->text(), "0");
}

TEST_F(HudTest, TimeLabelsAndAFixedOrganKillGoal) {
  level(0).m_limitType = ShootingGameLimitType::Time;
  level(0).m_timeLimit = 30;
  level(0).m_goalType = Goal::Kill;
  // A fixed organ puts its name in front of the kill count, as in Heart Kill.
  level(0).m_killGoalData.m_isFixedOrgan = true;
  level(0).m_killGoalData.m_fixedOrgan = ShootingOrganTargetType::Heart;
  buildHud();
  auto& l = node(*canvas_, "Labels");
  auto add = [&](UI_ShowGameInfo::InfoType type) {
    auto& info = l.addComponent<UI_ShowGameInfo>();
    info.infoType = type;
    info.text = &label(l, "L" + std::to_string(static_cast<int>(type)));
    return &info;
  };
  auto* left = add(UI_ShowGameInfo::InfoType::TimeLeft);
  auto* leftFloat = add(UI_ShowGameInfo::InfoType::TimeFloatLeft);
  auto* kills = add(UI_ShowGameInfo::InfoType::KillInfo);
  start(&level(0));
  stepFor(10.5);
  EXPECT_EQ(left->text->text(), std::to_string(data().gameTimeLeft()));
  // Only the length and the two decimals are checked, so the frame on which the 10.5 seconds end
  // does not matter.
  EXPECT_EQ(leftFloat->text->text().size(), std::string("19.50").size());
  EXPECT_EQ(leftFloat->text->text().substr(leftFloat->text->text().find('.')).size(), 3u) << "two decimals";
  EXPECT_EQ(kills->text->text(), "Heart Kill:0/30");
}

// start is not called, so there is no match to read from. The HUD must leave the texts alone and
// not hide the hit feedback, which it does hide when a match begins.
TEST_F(HudTest, WithoutAControllerTheSceneLayoutIsKept) {
  buildHud();
  hud_->scoreText->text("laid out");
  step();
  EXPECT_EQ(hud_->scoreText->text(), "laid out");
  EXPECT_TRUE(shown(hud_->scoreHUDUI));
}

}  // namespace
}  // namespace farshot::testing

namespace farshot::testing {
namespace {

// An offer shows ten a day less those already taken: three gold videos leave 7 and ten moves
// videos leave 0. Gold pays 100 and the others pay 1.
TEST_F(HudTest, VideoOffersShowWhatIsLeftTodayAndWhatOnePays) {
  buildHud();
  using S = UI_ShowVideoBounsInfo::ShowType;
  struct {
    S type;
    int taken;
    const char* left;
    const char* pays;
  } cases[] = {{S::Gold, 3, "7", "X100"},
               {S::Diamond, 0, "10", "X1"},
               {S::Moves, 10, "0", "X1"},
               {S::Energy, 4, "6", "X1"}};
  PlayerNewDayData& today = PlayerDataManager::inter().playerNewDayData();
  // These values repeat the taken column of the table, so the two have to be changed together.
  today.videoGetGold = 3;
  today.videoGetDiamond = 0;
  today.videoGetMoves = 10;
  today.videoGetEnergy = 4;
  std::vector<UI_ShowVideoBounsInfo*> offers;
  for (const auto& c : cases) {
    auto& o = node(*canvas_, "Offer");
    auto& offer = o.addComponent<UI_ShowVideoBounsInfo>();
    offer.showType = c.type;
    offer.countText = &label(o, "Left");
    offer.getCountText = &label(o, "Pays");
    offers.push_back(&offer);
  }
  // An offer may have no label for what is left; it must then still fill in what one video pays.
  auto& noCount = node(*canvas_, "NoCount").addComponent<UI_ShowVideoBounsInfo>();
  noCount.getCountText = &label(noCount.sceneObject(), "Pays");
  step();
  for (std::size_t i = 0; i < offers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(offers[i]->countText->text(), cases[i].left);
    EXPECT_EQ(offers[i]->getCountText->text(), cases[i].pays);
  }
  EXPECT_EQ(noCount.getCountText->text(), "X1");
}

}  // namespace
}  // namespace farshot::testing
