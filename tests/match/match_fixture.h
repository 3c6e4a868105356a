#pragma once
// A level scene built in code for each test: a catalogue "Levels" (one group of two
// levels), the rig template under an inactive "Templates" root, and a GameController
// started on a chosen level. Shots go through BookShot, the path a bullet takes; the
// events the controller raises are recorded in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/shooting_player.h"
#include "engine/core/time.h"
#include "levels/levels_fixture.h"
#include "match/fire_data.h"
#include "match/game_controller.h"
#include "targets/shot_booking.h"
#include "shooter/shooting_player_controller.h"
#include "levels/shooting_characters_area.h"

namespace farshot::testing {

inline constexpr double kDt = 0.05;

struct MatchEvents {
  std::vector<GameController::GameStatus> statuses;
  int winds = 0;
  int fired = 0;
  int alerts = 0;
  std::vector<int> rounds;
  std::vector<ShootingPlayer*> turns;
};

class MatchTest : public StoreWorldTest {
 protected:
  void SetUp() override {
    StoreWorldTest::SetUp();
    resetClassSlots();
    buildScene();
  }
  void TearDown() override {
    resetClassSlots();
    StoreWorldTest::TearDown();
  }
  static void resetClassSlots() {
    GameController::gameLevelPrefab = nullptr;
    GameController::mPlayer.reset();
    GameController::oPlayer.reset();
    ShootingCharactersArea::m_shootingAreas.clear();
  }
  virtual void buildScene() {
    templates_ = &world().createObject("Templates");
    templates_->setActive(false);
    rigTemplate_ = &templates_->createChild("Rig").addComponent<ShootingPlayerController>();
    catalogue_ = &makeCatalogue("Levels", {2});
    for (int i = 0; i < 2; ++i) {
      GameLevel& l = level(i);
      l.m_isUnlock = i == 0;
      l.starScores = {10, 20, 30};
      l.m_bulletLimit = 5;
    }
  }
  // The old world ends before the next begins (one current world at a time).
  void newWorld() {
    resetClassSlots();
    controller_ = nullptr;
    events_ = {};
    world_.reset();
    world_ = std::make_unique<eng::World>();
    buildScene();
  }

  GameLevel& level(int i) { return *catalogue_->GetGroup(0)->GetLevel(i); }

  // Creates the controller for `lvl` (fields in place before its creation hook runs) and
  // runs the first frame: the first-active steps and Wait -> Gaming.
  GameController& start(GameLevel* lvl, bool withRig = true, int frames = 1) {
    eng::SceneObject& o = world().createObject("GameController");
    o.setActive(false);
    GameController& c = o.addComponent<GameController>();
    c.gameLevel = lvl;
    if (withRig) c.playerController = rigTemplate_;
    c.playerRoot = &world().createObject("PlayerRoot");
    record(c);
    o.setActive(true);
    controller_ = &c;
    step(frames);
    return c;
  }
  void record(GameController& c) {
    c.onGameStatusChange.add([this, &c](GameController::GameStatus s) {
      EXPECT_EQ(c.gameStatus, s) << "raised before the status was applied";
      events_.statuses.push_back(s);
    });
    c.onWindUpdate.add([this](glm::vec3, float) { ++events_.winds; });
    c.onFired.add([this](FireData*) { ++events_.fired; });
    c.onAlert.add([this] { ++events_.alerts; });
    c.onBattleRoundUpdate.add([this](int r) { events_.rounds.push_back(r); });
    c.onPlayerChange.add([this](ShootingPlayer* p) { events_.turns.push_back(p); });
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world().step(kDt);
  }
  void stepFor(double seconds) {
    const double end = eng::Time::time() + seconds;
    while (eng::Time::time() < end - 1e-9) world().step(kDt);
  }

  GameController& controller() { return *controller_; }
  GamingData& data() { return *controller_->gamingData(); }
  ShootingPlayerController& rig() { return dynamic_cast<ShootingPlayerController&>(*controller_->playerController); }

  void book(int ring, const std::string& target = "", std::optional<ShootingOrganTargetType> organ = {}) {
    ShotBooking shot;
    shot.ring = ring;
    shot.targetPath = target;
    shot.organ = organ;
    std::string error;
    ASSERT_TRUE(BookShot(shot, error)) << error;
  }

  eng::SceneObject* templates_ = nullptr;
  ShootingPlayerController* rigTemplate_ = nullptr;
  GameLevelManager* catalogue_ = nullptr;
  GameController* controller_ = nullptr;
  MatchEvents events_;
};

}  // namespace farshot::testing
