// The "book_shot" script command and the "match" section of --state-out.
#include "targets/shot_booking.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/script.h"
#include "engine/app/state_out.h"
#include "match/match_fixture.h"
#include "targets/shooting_target.h"

namespace farshot {
namespace {

// Runs the scripted shot command against a match and reads the result back from listeners, match
// data and the published state. The run helper parses one JSON step, calls the registered command,
// returns its verdict and leaves the reason for a refusal in the error string. The matchState
// helper parses a new snapshot on each call, so a value read earlier does not follow the match.
// Shots are accepted only once start has put a match on a level.
class ShotBookingTest : public testing::MatchTest {
 protected:
  bool run(const char* json, std::string& error) {
    const eng::ScriptCommand* command = eng::ScriptCommands::find("book_shot");
    EXPECT_NE(command, nullptr);
    // A failed EXPECT does not end the test, so the pointer is tested again before the command is
    // called.
    return command && (*command)(nlohmann::json::parse(json), error);
  }
  nlohmann::json matchState() { return nlohmann::json::parse(eng::StateOut::snapshot())["match"]; }
};

TEST_F(ShotBookingTest, BadStepsAndMissingMatchesAreRefusedWithTheReason) {
  std::string error;
  // The step is well formed and start has not been called yet, so the missing match is the only
  // ground for refusal.
  EXPECT_FALSE(run(R"({"t": 1, "do": "book_shot", "ring": 5})", error));
  EXPECT_NE(error.find("no GameController"), std::string::npos) << error;
  EXPECT_FALSE(matchState()["present"].get<bool>());

  start(&level(0));
  struct Case {
    const char* step;
    const char* reason;
  };
  // Each step has one fault. The unknown organ comes with an existing target, so the refusal must
  // be about the organ, and its message has to list a valid one.
  for (const Case k :
       {Case{R"({"do": "book_shot"})", "integer \"ring\""},
        Case{R"({"do": "book_shot", "ring": 1.5})", "integer \"ring\""},
        Case{R"({"do": "book_shot", "ring": 1, "target": "/Nowhere"})", "no object at"},
        Case{R"({"do": "book_shot", "ring": 1, "target": 3})", "object path"},
        Case{R"({"do": "book_shot", "ring": 1, "organ": "Tail", "target": "/Levels"})", "Heart"},
        Case{R"({"do": "book_shot", "ring": 1, "organ": "Heart"})", "needs a \"target\""},
        Case{R"({"do": "book_shot", "ring": 1, "organ": "Heart", "target": "/Levels"})", "no animal"}}) {
    // Otherwise the reason left by the previous step could satisfy the search below.
    error.clear();
    EXPECT_FALSE(run(k.step, error)) << k.step;
    EXPECT_NE(error.find(k.reason), std::string::npos) << k.step << " -> " << error;
  }
  EXPECT_EQ(data().fireCount, 0) << "a refused step books nothing";
}

TEST_F(ShotBookingTest, ABookedShotGoesTheBulletsWayAndNamesItsTarget) {
  ShootingTarget& target = world().createObject("Board").addComponent<ShootingTarget>();
  target.transform().position(glm::vec3(0, 0, 10));
  start(&level(0));
  std::vector<ShootingPlayerController::PlayerGamingStatus> rigStates;
  rig().onPlayerGamingStatusChange.add(
      [&](ShootingPlayerController::PlayerGamingStatus s) { rigStates.push_back(s); });
  int fires = 0;
  rig().onFire.add([&](FireData*) { ++fires; });
  FireData seen;
  // Copies the shot so that it can be examined after the listener has returned.
  controller().onFired.add([&](FireData* d) { seen = *d; });
  std::string error;
  ASSERT_TRUE(run(R"({"do": "book_shot", "ring": 9, "target": "/Board"})", error)) << error;
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(seen.ring, 9);
  ASSERT_EQ(seen.targets.size(), 1u);
  EXPECT_EQ(seen.targets[0].get(), &target);
  // The step gives no position, so the hit is booked at the target's own.
  EXPECT_EQ(seen.GetHitPosition(0), glm::vec3(0, 0, 10));
  EXPECT_EQ(data().gameScore, 9);
  EXPECT_EQ(data().fireCount, 1);
  EXPECT_EQ(data().roundCount, 1) << "NextRound followed";
  using S = ShootingPlayerController::PlayerGamingStatus;
  // The whole sequence is compared, so a skipped, repeated or extra state fails as well as a wrong
  // order.
  EXPECT_EQ(rigStates, (std::vector<S>{S::Fire, S::BulletFly, S::LoadBullet, S::Wait}));
  EXPECT_EQ(rig().gamingStatus(), S::Wait);

  ASSERT_TRUE(run(R"({"do": "book_shot", "ring": 0})", error)) << error;
  // The second shot has overwritten the copy: ring 0 without a target is a miss, yet it still
  // records one position.
  EXPECT_TRUE(seen.isMiss());
  EXPECT_EQ(seen.targetPositions.size(), 1u);
}

TEST_F(ShotBookingTest, TheStateSectionReportsTheMatch) {
  // With two bullets the first shot leaves the match in play and the second completes it.
  level(0).m_bulletLimit = 2;
  start(&level(0));
  std::string error;
  ASSERT_TRUE(run(R"({"do": "book_shot", "ring": 12})", error));
  nlohmann::json m = matchState();
  EXPECT_TRUE(m["present"].get<bool>());
  EXPECT_EQ(m["status"], "Gaming");
  EXPECT_EQ(m["killStatus"], "Hunting");
  EXPECT_EQ(m["score"], 12);
  EXPECT_EQ(m["shots"], 1);
  EXPECT_EQ(m["level"]["object"], level(0).sceneObject().name());
  ASSERT_TRUE(run(R"({"do": "book_shot", "ring": 10})", error));
  step();
  // Read again, since the earlier value still holds the state after the first shot.
  m = matchState();
  EXPECT_EQ(m["status"], "LevelComplete");
  EXPECT_EQ(m["starLevel"], 2);
  EXPECT_EQ(m["rewardCoin"], 200);
  EXPECT_EQ(m["rewardExp"], 200);
  // The store is new for this test, so there is no earlier score to beat.
  EXPECT_EQ(m["isNewBestScore"], true);
  EXPECT_EQ(m["roundCount"], 2);
  EXPECT_TRUE(m["mPlayer"].is_null());
  EXPECT_FALSE(run(R"({"do": "book_shot", "ring": 10})", error)) << "the rig is off after the match";
}

}  // namespace
}  // namespace farshot
