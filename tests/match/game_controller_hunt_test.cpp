// Hunt levels: the navigation and area checks, spawning, the alert on the first shot,
// the run 15 s later, kills against the goal, and the end when every animal is gone.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "match_fixture.h"
#include "levels/level_navigation.h"
#include "profile/player_data_manager.h"
#include "targets/shooting_characters.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

using Status = GameController::GameStatus;
using Kill = GameController::KillGameStatus;
using Animal = ShootingCharacters::CharactersStatus;

// Level 0 becomes a timed hunt for deer. The spawn list of two deer and one boar fixes the indices
// the tests use on animals(): 0 and 1 are deer, 2 is the boar.
class HuntMatchTest : public testing::MatchTest {
 protected:
  void buildScene() override {
    MatchTest::buildScene();
    deer_ = &animalTemplate("Deer");
    boar_ = &animalTemplate("Boar");
    GameLevel& hunt = level(0);
    hunt.m_goalType = ShootingGameGoalType::Kill;
    hunt.m_limitType = ShootingGameLimitType::Time;
    hunt.m_timeLimit = 600;
    // The star thresholds are kill counts here. Only the two deer count toward the goal, so a
    // third star is out of reach unless a test lowers its threshold.
    hunt.starScores = {1, 2, 3};
    hunt.m_spawnDatas = {{deer_, 2}, {boar_, 1}};
    hunt.m_killGoalData.m_characters = deer_;
  }
  // Builds a template with one child zone per organ. The child is named after its organ, which
  // gives paths such as "/Deer/Heart" for booking a hit.
  ShootingCharacters& animalTemplate(const char* name) {
    eng::SceneObject& o = templates_->createChild(name);
    ShootingCharacters& c = o.addComponent<ShootingCharacters>();
    for (auto organ : {ShootingOrganTargetType::Head, ShootingOrganTargetType::Heart}) {
      ShootingTarget& zone =
          o.createChild(std::string(organTargetTypeName(organ))).addComponent<ShootingTarget>();
      zone.targetType = ShootingTarget::ShootingTargetType::Organs;
      zone.m_organTargetType = organ;
    }
    return c;
  }
  // Flat ground, 60 x 60 around the origin, as the scene's walkable navigation source.
  void addNavigation() {
    eng::SceneObject& ground = world().createObject("Ground");
    // A box 0.2 high centred at -0.1 has its top at height 0, the height at which the areas are
    // placed.
    ground.transform().position(glm::vec3(0, -0.1f, 0));
    ground.addComponent<eng::BoxCollider>().size(glm::vec3(60, 0.2f, 60));
    ground.addComponent<eng::NavMeshSource>();
    // A failing ASSERT returns only from this helper; the calling test carries on with its next
    // line.
    ASSERT_TRUE(LevelNavigation::hasNavMesh());
  }
  // The size is the full width, so an area of 8 reaches 4 to each side of `at`.
  void addArea(ShootingCharactersArea::AreaType type, glm::vec3 at) {
    eng::SceneObject& o = world().createObject("Area");
    o.transform().position(at);
    ShootingCharactersArea& a = o.addComponent<ShootingCharactersArea>();
    a.areaType = type;
    a.size = glm::vec3(8, 0, 8);
  }
  // The ground and the areas must exist before the start, because a hunt that lacks either is
  // refused. Both areas lie well inside the ground, which reaches 30 to each side.
  void startHunt() {
    addNavigation();
    addArea(ShootingCharactersArea::AreaType::Live, glm::vec3(0, 0, 10));
    addArea(ShootingCharactersArea::AreaType::Hide, glm::vec3(20, 0, 20));
    start(&level(0));
  }
  // Flattens the lists of all character types into one, dead animals included, so an index keeps
  // its meaning after a kill. The raw pointers belong to the current world and must be fetched
  // again after newWorld().
  std::vector<ShootingCharacters*> animals() {
    std::vector<ShootingCharacters*> out;
    for (auto& [type, list] : data().inGameCharacters)
      for (auto& ref : list) out.push_back(dynamic_cast<ShootingCharacters*>(ref.get()));
    return out;
  }

  // These are the templates, not animals in play; buildScene points them at new objects whenever
  // it runs.
  ShootingCharacters* deer_ = nullptr;
  ShootingCharacters* boar_ = nullptr;
};

TEST_F(HuntMatchTest, WithoutNavigationOrAreasTheHuntNeverStarts) {
  struct Case {
    bool nav, area;
    const char* error;
  };
  // Each case leaves out exactly one of the two conditions, so the logged error must name that
  // one.
  for (const Case k : {Case{false, true, "No NavMesh!Unable to play!"},
                       Case{true, false, "No ShootingCharactersArea!Unable to play!"}}) {
    newWorld();
    if (k.nav) addNavigation();
    if (k.area) addArea(ShootingCharactersArea::AreaType::Live, glm::vec3(0));
    eng::LogCapture cap;
    GameController& c = start(&level(0), true, 5);
    EXPECT_TRUE(cap.containsError(k.error)) << k.error;
    // A refused hunt leaves the controller's object inactive and its status at Wait, with no
    // animal spawned.
    EXPECT_FALSE(c.sceneObject().activeSelf());
    EXPECT_EQ(c.gameStatus, Status::Wait);
    EXPECT_TRUE(data().inGameCharacters.empty());
  }
  // A source with nothing to give is no mesh.
  newWorld();
  // Unlike the ground made by addNavigation, this object has a source but no collider to build a
  // mesh from.
  world().createObject("Navigation").addComponent<eng::NavMeshSource>();
  EXPECT_FALSE(LevelNavigation::hasNavMesh());
}

TEST_F(HuntMatchTest, AnimalsSpawnInLiveAreasNamedLikeTheirTemplates) {
  startHunt();
  const auto& map = data().inGameCharacters;
  ASSERT_EQ(map.count(ShootingCharacters::CharactersType::Terrestrial), 1u);
  const auto& list = map.at(ShootingCharacters::CharactersType::Terrestrial);
  ASSERT_EQ(list.size(), 3u);
  // The order follows m_spawnDatas: both deer first, then the boar.
  const char* names[] = {"Deer", "Deer", "Boar"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* a = dynamic_cast<ShootingCharacters*>(list[i].get());
    ASSERT_NE(a, nullptr);
    // The animals in play are copies; the template itself must not be sent into the hunt.
    EXPECT_NE(a, deer_);
    EXPECT_EQ(a->sceneObject().name(), names[i]);
    EXPECT_TRUE(a->sceneObject().activeInHierarchy());
    const glm::vec3 p = a->transform().position();
    // The live area is 8 wide around x 0 and z 10, so a spawn point lies at most 4 away on each
    // axis. The extra 0.01 absorbs rounding.
    EXPECT_NEAR(p.x, 0, 4.01f);
    EXPECT_NEAR(p.z, 10, 4.01f);
    const glm::vec3 e = a->transform().eulerAngles();
    // Only the heading may differ between animals; a tilt around x or z would leave them leaning.
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
  }
}

TEST_F(HuntMatchTest, TheFirstShotAlertsEveryAnimalAndFifteenSecondsLaterTheyRun) {
  startHunt();
  EXPECT_EQ(controller().killGameStatus, Kill::Hunting);
  book(0);  // a miss alerts as well
  EXPECT_EQ(controller().killGameStatus, Kill::Alert);
  EXPECT_EQ(events_.alerts, 1);
  for (ShootingCharacters* a : animals()) EXPECT_EQ(a->status(), Animal::Alert);
  const float alertedAt = controller().alertTime;
  // The moment of the alert is kept as game time, the start of the 15 s that lead to the run.
  EXPECT_FLOAT_EQ(alertedAt, static_cast<float>(eng::Time::time()));
  book(0);
  EXPECT_EQ(events_.alerts, 1) << "only the first shot alerts";
  // 14.9 s and then 15.1 s after the alert enclose the 15 s limit from both sides.
  stepFor(14.9);
  EXPECT_EQ(controller().killGameStatus, Kill::Alert);
  stepFor(0.2);
  EXPECT_EQ(controller().killGameStatus, Kill::Run);
  for (ShootingCharacters* a : animals()) EXPECT_EQ(a->status(), Animal::Run);
  EXPECT_EQ(controller().gameStatus, Status::Gaming) << "the animals are still on their way";
}

TEST_F(HuntMatchTest, KillsCountByTemplateNameAndWithAFixedOrganOnlyOnIt) {
  struct Case {
    bool fixed;
    std::vector<std::pair<int, ShootingOrganTargetType>> hits;  // animal index, organ
    int kills;
  };
  const auto Head = ShootingOrganTargetType::Head;
  const auto Heart = ShootingOrganTargetType::Heart;
  // Without a fixed organ both deer count, giving 2. With the heart fixed, the head shot on deer 0
  // still kills it but adds nothing, so only deer 1 counts.
  for (const Case& k : {Case{false, {{0, Head}, {1, Heart}, {2, Heart}}, 2},  // the boar is another species
                        Case{true, {{0, Head}, {1, Heart}}, 1},
                        Case{true, {{0, Heart}, {0, Heart}}, 1},  // a dead animal dies once
                        Case{false, {}, 0}}) {
    newWorld();
    level(0).m_killGoalData.m_isFixedOrgan = k.fixed;
    level(0).m_killGoalData.m_fixedOrgan = Heart;
    // One kill meets the minimum goal, while 5 and 9 lie beyond what the three animals can give.
    level(0).starScores = {1, 5, 9};
    startHunt();
    const auto list = animals();
    for (const auto& [who, organ] : k.hits) {
      list[static_cast<std::size_t>(who)]->OrganHit(organ);
      // Any organ hit kills at once, even one that does not count toward the goal.
      EXPECT_EQ(list[static_cast<std::size_t>(who)]->status(), Animal::Dead);
      EXPECT_EQ(list[static_cast<std::size_t>(who)]->life(), 0);
    }
    EXPECT_EQ(data().curKillCout(), k.kills);
    EXPECT_EQ(data().meetMinGoal(), k.kills >= 1);
  }
}

TEST_F(HuntMatchTest, TheHuntEndsWhenEveryLivingAnimalHasRunOut) {
  level(0).starScores = {1, 2, 3};
  startHunt();
  auto list = animals();
  // OrganHit acts on the animal alone and is not a booked shot, so it raises no alert.
  list[0]->OrganHit(ShootingOrganTargetType::Heart);  // one deer down before the alert
  book(0);
  stepFor(15.1);
  ASSERT_EQ(controller().killGameStatus, Kill::Run);
  // Setting the status directly stands in for the run to the hide area, so the test needs no
  // walking time.
  list[1]->status(Animal::RunOut);
  step(3);
  EXPECT_EQ(controller().gameStatus, Status::Gaming) << "the boar is still running";
  list[2]->status(Animal::RunOut);
  step();
  EXPECT_EQ(controller().gameStatus, Status::LevelComplete);
  // One deer killed reaches the one-star threshold of 1 and misses the 2 for the next star, which
  // pays 100 gold.
  EXPECT_EQ(data().starLevel, 1);
  EXPECT_EQ(store().getInt("PlayerGold"), 100);
  EXPECT_FALSE(rig().enabled());
}

TEST_F(HuntMatchTest, TheHuntEndsAtOnceWithNothingLeftToHuntOrTooFewForOneStar) {
  const auto Head = ShootingOrganTargetType::Head;
  const auto Heart = ShootingOrganTargetType::Heart;
  struct Case {
    const char* what;
    bool fixedHeart;
    int oneStar;
    std::vector<std::pair<int, ShootingOrganTargetType>> hits;  // animal index (deer, deer, boar), organ
    int escaped;                                                // this animal has reached cover; -1: none
    Status status;
  };
  // The hunt is lost once the kills so far plus the deer still alive fall short of one star. In
  // the second case that is 0 + 1 against 2, in the last 1 + 1 against 3. In the fourth, 1 + 1
  // reaches 2 because the escaped deer still counts. The third has its one kill already and goes
  // on as long as the boar lives.
  for (const Case& k : {
           Case{"every animal dead", false, 1, {{0, Heart}, {1, Head}, {2, Head}}, -1, Status::LevelComplete},
           Case{"one deer shot off the heart, one left for two", true, 2, {{0, Head}}, -1, Status::LevelLose},
           Case{"both deer down, one by the heart, the boar roams", true, 1, {{0, Heart}, {1, Head}}, -1,
                Status::Gaming},
           Case{"an escaped deer can still be shot", true, 2, {{0, Heart}}, 1, Status::Gaming},
           Case{"the boar is no deer", false, 3, {{0, Heart}}, -1, Status::LevelLose},
       }) {
    newWorld();
    level(0).m_killGoalData.m_isFixedOrgan = k.fixedHeart;
    level(0).m_killGoalData.m_fixedOrgan = Heart;
    // The upper thresholds stay at 3, more than two deer can give, so the three-star ending cannot
    // decide a case.
    level(0).starScores = {k.oneStar, 3, 3};
    startHunt();
    const auto list = animals();
    if (k.escaped >= 0) list[static_cast<std::size_t>(k.escaped)]->status(Animal::RunOut);
    for (const auto& [who, organ] : k.hits) list[static_cast<std::size_t>(who)]->OrganHit(organ);
    // No shot is booked in these cases, so the ending has to come from the check made in a frame.
    step();
    EXPECT_EQ(controller().gameStatus, k.status) << k.what;
    EXPECT_EQ(controller().killGameStatus, Kill::Hunting) << k.what << ": no shot, no alert, no run";
    EXPECT_EQ(rig().enabled(), k.status == Status::Gaming) << k.what;
  }
}

TEST_F(HuntMatchTest, KillingTheThreeStarCountEndsTheHuntOnThatShot) {
  // Two kills are already worth three stars here, which the two deer can supply.
  level(0).starScores = {1, 1, 2};
  startHunt();
  // This booking makes the first kill through the path of the deer's heart zone. One kill is worth
  // two stars, so the match goes on.
  book(0, "/Deer/Heart", ShootingOrganTargetType::Heart);
  EXPECT_EQ(controller().gameStatus, Status::Gaming);
  ShootingCharacters* second = animals()[1];
  second->OrganHit(ShootingOrganTargetType::Head);
  EXPECT_EQ(data().curKillCout(), 2);
  // The second deer was killed without a booking. This miss is what makes the controller look at
  // the kill count, and the match ends without another frame.
  book(0);
  EXPECT_EQ(controller().gameStatus, Status::LevelComplete);
  EXPECT_EQ(data().starLevel, 3);
  EXPECT_EQ(data().maxKillCount(), 2);
}

}  // namespace
}  // namespace farshot
