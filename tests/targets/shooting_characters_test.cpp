// Hunted animals on a real navigation mesh: wandering between live points with rests,
// freezing on the alert, running to a hide area and escaping there, dying of any organ hit
// (reported once), and the two levels whose animals flee from the start.
#include "targets/shooting_characters.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "match/match_fixture.h"
#include "levels/shooting_characters_area.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

using Animal = ShootingCharacters::CharactersStatus;
using Area = ShootingCharactersArea::AreaType;
using Organ = ShootingOrganTargetType;
using Status = GameController::GameStatus;

// Builds on the match fixture: a deer template, a kill level that spawns two of them, and walkable
// ground with one live and one hide area. Tests call startHunt() and then drive the animals
// through frames, through book() for a shot's result, or by hitting an organ zone directly.
class AnimalsTest : public testing::MatchTest {
 protected:
  void buildScene() override {
    MatchTest::buildScene();
    // Rest times and wander points are random; a fixed seed makes each run the same.
    eng::Random::seed(5);
    eng::SceneObject& deer = templates_->createChild("Deer");
    deer_ = &deer.addComponent<ShootingCharacters>();
    deer.addComponent<eng::NavMeshAgent>();
    deer.addComponent<eng::Animator>();
    // Each zone is a child named after its organ, which is how zone() finds it again on the
    // spawned copies.
    for (Organ organ : {Organ::Head, Organ::Heart, Organ::LeftLeg}) {
      ShootingTarget& zone =
          deer.createChild(std::string(organTargetTypeName(organ))).addComponent<ShootingTarget>();
      zone.targetType = ShootingTarget::ShootingTargetType::Organs;
      zone.m_organTargetType = organ;
    }
    GameLevel& hunt = level(0);
    hunt.m_goalType = ShootingGameGoalType::Kill;
    hunt.m_limitType = ShootingGameLimitType::Time;
    // Far longer than any hunt below, so the clock never decides the match.
    hunt.m_timeLimit = 600;
    hunt.starScores = {1, 2, 3};
    hunt.m_spawnDatas = {{deer_, 2}};
    hunt.m_killGoalData.m_characters = deer_;

    eng::SceneObject& ground = world().createObject("Ground");
    // The box is 0.2 thick with its centre at -0.1, so its top lies at y = 0, the height of both
    // areas. It reaches from x -30 to 30 and z -20 to 40, which holds both areas with room to
    // spare.
    ground.transform().position(glm::vec3(0, -0.1f, 10));
    ground.addComponent<eng::BoxCollider>().size(glm::vec3(60, 0.2f, 60));
    ground.addComponent<eng::NavMeshSource>();
    live_ = &addArea(Area::Live, glm::vec3(0, 0, 10), glm::vec3(8, 0, 8));
    hide_ = &addArea(Area::Hide, glm::vec3(20, 0, 20), glm::vec3(2, 0, 2));
  }
  ShootingCharactersArea& addArea(Area type, glm::vec3 at, glm::vec3 size) {
    eng::SceneObject& o = world().createObject(type == Area::Live ? "Live" : "Hide");
    o.transform().position(at);
    ShootingCharactersArea& a = o.addComponent<ShootingCharactersArea>();
    a.areaType = type;
    a.size = size;
    return a;
  }
  // The level's ID has to be in place before the match starts, since it decides whether the
  // animals flee at once. The assertion leaves only this helper, not the calling test.
  void startHunt(int levelID = 0) {
    level(0).m_levelID = levelID;
    start(&level(0));
    step();  // the animals' first frame
    ASSERT_EQ(animals().size(), 2u);
  }
  // Flattens the per-type lists of the running match. The cast drops null references and
  // characters of other classes. The list is built anew on each call, and tests rely on its order
  // staying the same: front() and back() are the two different animals.
  std::vector<ShootingCharacters*> animals() {
    std::vector<ShootingCharacters*> out;
    for (auto& [type, list] : data().inGameCharacters)
      for (auto& ref : list)
        if (auto* c = dynamic_cast<ShootingCharacters*>(ref.get())) out.push_back(c);
    return out;
  }
  // Dereferenced without a check, so these two helpers are only for animals that have an agent and
  // an animator.
  static eng::NavMeshAgent& agent(ShootingCharacters& a) { return *a.navMeshAgent; }
  static eng::Animator& anim(ShootingCharacters& a) { return *a.animator; }
  // Height is ignored, and half is the distance from the centre to each side, not the full size.
  static bool inBox(glm::vec3 p, glm::vec3 centre, glm::vec3 half) {
    return std::abs(p.x - centre.x) <= half.x + 1e-3f && std::abs(p.z - centre.z) <= half.z + 1e-3f;
  }
  ShootingTarget& zone(ShootingCharacters& a, Organ organ) {
    return *a.sceneObject().find(std::string(organTargetTypeName(organ)))->getComponent<ShootingTarget>();
  }

  ShootingCharacters* deer_ = nullptr;
  ShootingCharactersArea* live_ = nullptr;
  ShootingCharactersArea* hide_ = nullptr;
};

TEST_F(AnimalsTest, IdleAnimalsWalkBetweenLivePointsAndRestThreeToTwentySecondsAtEach) {
  startHunt();
  struct Track {
    glm::vec3 target;
    // Game time of the latest frame in which the animal was walking.
    double lastWalking = 0;
    int newPoints = 0;
    glm::vec3 start;
  };
  std::map<ShootingCharacters*, Track> tracks;
  for (ShootingCharacters* a : animals()) {
    EXPECT_EQ(a->status(), Animal::Idle);
    EXPECT_GE(a->walkWaitTime, 3.0f);
    EXPECT_LE(a->walkWaitTime, 20.0f);
    EXPECT_EQ(a->targets.size(), 3u) << "every organ zone collected";
    tracks[a] = {a->targetPosition, eng::Time::time(), 0, a->transform().position()};
  }
  // 1800 frames of 0.05 s. Even the longest leg across the live box, about 11 s at speed 1,
  // followed by a 20 s rest, fits into this more than twice.
  for (int frame = 0; frame < 1800; ++frame) {  // 90 s
    step();
    for (ShootingCharacters* a : animals()) {
      Track& t = tracks[a];
      // Updated before the check for a new point, so an animal already walking in the frame its
      // point changes would show a rest of zero and fail.
      if (anim(*a).getFloat("Speed") == 1.0f) t.lastWalking = eng::Time::time();
      // A changed target is the only sign of a new leg; the point is checked once and then
      // remembered.
      if (a->targetPosition != t.target) {
        ++t.newPoints;
        EXPECT_TRUE(inBox(a->targetPosition, glm::vec3(0, 0, 10), glm::vec3(4, 0, 4))) << "a live point";
        EXPECT_GE(eng::Time::time() - t.lastWalking, 3.0 - 1e-6) << "it rested before walking on";
        t.target = a->targetPosition;
      }
      EXPECT_FLOAT_EQ(agent(*a).speed(), 1.0f);
    }
  }
  for (ShootingCharacters* a : animals()) {
    EXPECT_GE(tracks[a].newPoints, 2) << "it keeps wandering";
    EXPECT_GT(glm::distance(a->transform().position(), tracks[a].start), 0.1f) << "and really walks";
    EXPECT_TRUE(inBox(a->transform().position(), glm::vec3(0, 0, 10), glm::vec3(4.6f, 0, 4.6f)));
  }
}

TEST_F(AnimalsTest, TheAlertFreezesEveryAnimalAndFifteenSecondsLaterTheyRunToHideAndEscape) {
  startHunt();
  stepFor(4);
  book(0);  // the first shot, a miss, raises the alarm
  std::map<ShootingCharacters*, glm::vec3> frozenAt;
  for (ShootingCharacters* a : animals()) {
    EXPECT_EQ(a->status(), Animal::Alert);
    EXPECT_TRUE(agent(*a).isStopped());
    EXPECT_FLOAT_EQ(anim(*a).getFloat("Speed"), 0.06f);
    EXPECT_TRUE(anim(*a).isTriggerSet("Alert"));
    frozenAt[a] = a->transform().position();
  }
  // This wait and the 0.6 s after it bracket the delay: at 14.5 s the animals must still be
  // frozen, at 15.1 s they must be running.
  stepFor(14.5);
  for (ShootingCharacters* a : animals()) {
    EXPECT_EQ(a->status(), Animal::Alert);
    EXPECT_LT(glm::distance(a->transform().position(), frozenAt[a]), 0.01f)
        << "an alerted animal neither walks nor wanders";
  }
  stepFor(0.6);
  for (ShootingCharacters* a : animals()) {
    EXPECT_EQ(a->status(), Animal::Run);
    EXPECT_FALSE(agent(*a).isStopped());
    EXPECT_FLOAT_EQ(agent(*a).speed(), 4.0f);
    EXPECT_FLOAT_EQ(anim(*a).getFloat("Speed"), 2.0f);
    EXPECT_TRUE(inBox(a->targetPosition, glm::vec3(20, 0, 20), glm::vec3(1, 0, 1))) << "a hide point";
  }
  // The farthest way, from one corner of the live box to the opposite corner of the hide box, is
  // about 29 units, so there is time to spare.
  stepFor(15);  // 15 units at 4 per second
  for (ShootingCharacters* a : animals()) {
    EXPECT_TRUE(a->isRunOut());
    EXPECT_LT(glm::distance(a->transform().position(), a->targetPosition), 0.6f);
    EXPECT_FLOAT_EQ(anim(*a).getFloat("Speed"), 0.0f) << "in cover its model stops running";
  }
  // The match ends because no living animal is left to shoot, long before the 600 s limit.
  EXPECT_EQ(controller().gameStatus, Status::LevelLose) << "every animal escaped without a kill";
}

TEST_F(AnimalsTest, AnArrivalWithinASecondOfTheRunWaitsForTheSecondToPass) {
  startHunt();
  ShootingCharacters& a = *animals().front();
  // A hide spot right where the animal stands: it arrives at once.
  hide_->transform().position(a.transform().position());
  // With no size the area has only one point, the animal's own place, so distance cannot delay the
  // arrival and only the one-second rule can.
  hide_->size = glm::vec3(0);
  a.Run();
  EXPECT_EQ(a.status(), Animal::Run);
  stepFor(0.5);
  EXPECT_EQ(a.status(), Animal::Run) << "arrived, but the run is only half a second old";
  // Brings the run to 1.1 s, just past the second.
  stepFor(0.6);
  EXPECT_EQ(a.status(), Animal::RunOut);
  // Escaping is not final the way death is: the alarm still changes the status.
  a.Alert();
  EXPECT_EQ(a.status(), Animal::Alert) << "an escaped animal still hears the alarm";
}

TEST_F(AnimalsTest, AnyOrganHitKillsAtOnceAndTheKillIsReportedOnceWithThatOrgan) {
  // The animal dies in all three cases; only the count depends on the goal. In the last one the
  // head is hit first while the goal wants the heart, so the kill does not count even though the
  // heart is hit next.
  struct Case {
    Organ hit;
    Organ second;  // the same shot passes through a second zone
    Organ goal;    // the kill goal's fixed organ
    int kills;
  };
  const Case cases[] = {
      {Organ::LeftLeg, Organ::Heart, Organ::LeftLeg, 1},
      {Organ::Head, Organ::Heart, Organ::Head, 1},
      {Organ::Head, Organ::Heart, Organ::Heart, 0},  // the first zone decides, the second is ignored
  };
  for (const Case& k : cases) {
    // A new world for each case, so neither the kill count nor the dead animal carries over. The
    // level's goal is set again afterwards and before the match starts.
    newWorld();
    level(0).m_killGoalData.m_isFixedOrgan = true;
    level(0).m_killGoalData.m_fixedOrgan = k.goal;
    startHunt();
    stepFor(2);
    ShootingCharacters& a = *animals().front();
    ShootingTarget& first = zone(a, k.hit);
    ShootingTarget& second = zone(a, k.second);
    // The zones are hit directly, one after the other, as a bullet passing through would do. No
    // shot is booked, so no alarm is raised and the other animal can stay idle.
    first.BulletHit(first.transform().position());
    second.BulletHit(second.transform().position());
    EXPECT_EQ(a.status(), Animal::Dead);
    EXPECT_EQ(a.life(), 0);
    EXPECT_TRUE(anim(a).isTriggerSet("Dead"));
    EXPECT_TRUE(agent(a).isStopped());
    // The destination is pulled back to where the animal stands, which leaves nothing to walk
    // towards.
    EXPECT_EQ(a.targetPosition, a.transform().position());
    EXPECT_EQ(data().curKillCout(), k.kills) << organTargetTypeName(k.hit);
    for (Organ organ : {Organ::Head, Organ::Heart, Organ::LeftLeg})
      EXPECT_FALSE(zone(a, organ).sceneObject().activeSelf()) << "later shots pass through the body";
    const glm::vec3 deadAt = a.transform().position();
    // Both orders must be ignored; either one would otherwise set the agent moving again.
    a.Alert();
    a.Run();
    stepFor(3);
    EXPECT_EQ(a.status(), Animal::Dead) << "death is final";
    EXPECT_LT(glm::distance(a.transform().position(), deadAt), 0.05f);
    EXPECT_EQ(animals().back()->status(), Animal::Idle) << "the other animal lives on";
  }
}

TEST_F(AnimalsTest, InLevelsThreeAndNineTheAnimalsFleeFromTheStartAndNeverFreeze) {
  struct Case {
    int levelID;
    Animal atStart;
  };
  // Level 4 is the counterexample: its animals start idle and freeze at the alarm, while those of
  // levels 3 and 9 are already running and keep running through it.
  for (const Case k : {Case{3, Animal::Run}, Case{9, Animal::Run}, Case{4, Animal::Idle}}) {
    newWorld();
    startHunt(k.levelID);
    for (ShootingCharacters* a : animals()) EXPECT_EQ(a->status(), k.atStart) << "level " << k.levelID;
    book(0);
    for (ShootingCharacters* a : animals())
      EXPECT_EQ(a->status(), k.atStart == Animal::Run ? Animal::Run : Animal::Alert) << "level " << k.levelID;
  }
}

// The object has neither agent nor animator, so waiting, dying and hiding the zones must all work
// without them.
TEST_F(AnimalsTest, WithoutAnAgentAnAnimalStandsStillButStillDies) {
  eng::SceneObject& o = world().createObject("Statue");
  ShootingCharacters& a = o.addComponent<ShootingCharacters>();
  ShootingTarget& heart = o.createChild("Heart").addComponent<ShootingTarget>();
  heart.targetType = ShootingTarget::ShootingTargetType::Organs;
  heart.m_organTargetType = Organ::Heart;
  // 20 frames, one second of game time, in which the missing parts must cause no movement or
  // change of status.
  step(20);
  EXPECT_EQ(a.status(), Animal::Idle);
  EXPECT_EQ(o.transform().position(), glm::vec3(0));
  heart.BulletHit(glm::vec3(0));
  EXPECT_EQ(a.status(), Animal::Dead);
  EXPECT_FALSE(heart.sceneObject().activeSelf());
}

}  // namespace
}  // namespace farshot
