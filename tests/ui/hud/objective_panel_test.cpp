// The level objective panel: placement by levelID, the near-frozen clock behind the panel
// and its release through the panel's play button.
#include "engine/core/time.h"
#include "ui/hud/hud_fixture.h"
#include "ui/flow/player_position_tric.h"

namespace farshot::testing {
namespace {

// Adds a player position object with its markers and objective panel to the HUD canvas.
class ObjectivePanelTest : public HudTest {
 protected:
  // Needs buildHud first, as the panel hangs under the canvas, and must run before start. Marker i
  // stands at (10i, 1, i) turned by 15i degrees, so the player's place tells which one was chosen;
  // marker 2 gives (20, 1, 2) and 30 degrees.
  PlayerPositionTric& buildTric(int markers) {
    eng::SceneObject& o = world().createObject("PlayerPosition");
    auto& tric = o.addComponent<PlayerPositionTric>();
    for (int i = 0; i < markers; ++i) {
      eng::SceneObject& m = world().createObject("Pos" + std::to_string(i));
      m.transform().position({float(i) * 10, 1, float(i)});
      m.transform().localEulerAngles({0, float(i) * 15, 0});
      m.setActive(false);
      tric.pos.push_back(&m);
      tric.objectives.push_back("Objective " + std::to_string(i));
    }
    eng::SceneObject& panel = node(*canvas_, "Objective");
    panel.setActive(false);
    tric.ObjectivePanel = &panel;
    tric.objText = &label(panel, "Text");
    // A text of its own makes it visible when a level leaves the objective untouched.
    tric.objText->text("previous");
    button(panel, "Play");
    tric.GamePlayUI = &hud_->sceneObject();
    return tric;
  }
};

TEST_F(ObjectivePanelTest, TheLevelsMarkerPlacesThePlayerAndNamesTheObjective) {
  struct {
    int levelID;
    bool placed;
    const char* text;
  } cases[] = {{2, true, "Objective 2"}, {0, true, "Objective 0"}, {7, false, "previous"}, {-1, false, "previous"}};
  // levelID is used directly as the index into the markers. With five of them, 7 lies past the end
  // and -1 before the start, so neither moves the player.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelID);
    newWorld();
    level(0).levelID(c.levelID);
    buildHud();
    PlayerPositionTric& tric = buildTric(5);
    start(&level(0));
    EXPECT_EQ(tric.levelNum, c.levelID);
    EXPECT_EQ(tric.objText->text(), c.text);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tric.pos[i]->activeSelf(), c.placed && i == c.levelID) << i;
    const glm::vec3 p = tric.transform().position();
    if (c.placed) {
      EXPECT_EQ(p, tric.pos[c.levelID]->transform().position());
      EXPECT_NEAR(tric.transform().localEulerAngles().y, c.levelID * 15.0f, 1e-3);
    } else {
      EXPECT_EQ(p, glm::vec3(0));
    }
    // The panel follows 0.7 s in, whatever the level.
    stepFor(0.6);
    EXPECT_FALSE(tric.ObjectivePanel->activeSelf());
    stepFor(0.15);
    EXPECT_TRUE(tric.ObjectivePanel->activeSelf());
    EXPECT_FALSE(shown(*hud_));
  }
}

// The clock is slowed and not stopped, so the match stays in the Gaming status behind the panel.
TEST_F(ObjectivePanelTest, BehindThePanelTheClockCrawlsUntilPlay) {
  level(0).m_limitType = ShootingGameLimitType::Time;
  level(0).m_timeLimit = 30;
  buildHud();
  PlayerPositionTric& tric = buildTric(1);
  start(&level(0));
  stepFor(0.75);
  ASSERT_TRUE(tric.ObjectivePanel->activeSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), PlayerPositionTric::kObjectiveTimeScale);
  const int left = data().gameTimeLeft();
  for (int i = 0; i < 200; ++i) step();  // ten real seconds
  EXPECT_EQ(data().gameTimeLeft(), left) << "the level loses practically no time";
  EXPECT_EQ(controller().gameStatus, GameController::GameStatus::Gaming);

  // Play has to undo everything the panel did: close it, show the HUD again and restore the clock.
  click(*tric.ObjectivePanel->find("Play")->getComponent<GUI_Button>());
  EXPECT_FALSE(tric.ObjectivePanel->activeSelf());
  EXPECT_TRUE(shown(*hud_));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace farshot::testing
