// Marquee lights: one bulb's sprites and the row's flash and move patterns over time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"
#include "kit/gui_fixture.h"
#include "kit/widgets/gui_mi_light_list.h"
#include "kit/widgets/gui_milight.h"

namespace {

using farshot::GUI_Milight;
using farshot::GUI_MiLightList;
using LightType = GUI_MiLightList::LightType;

// The rect covers the whole texture, so the w and h given here are the sizes the native-size
// checks expect, 24 by 24 for the open bulb.
std::shared_ptr<const eng::Sprite> sprite(const char* name, int w, int h) {
  auto tex = std::make_shared<eng::Texture>(eng::TextureData(w, h), name);
  return std::make_shared<eng::Sprite>(tex, eng::PixelRect{0, 0, w, h}, glm::vec2(0.5f), 100.0f, name);
}

class MiLightTest : public kittest::GuiFixture {
 protected:
  // `count` bulbs under one row object, the list built inactive for its fields.
  GUI_MiLightList& makeRow(int count, LightType type, int openCount = 7) {
    eng::SceneObject& row = box(canvas, "Row", 0, 0, 1000, 40);
    for (int i = 0; i < count; ++i) {
      eng::SceneObject& bulb = ui(row, "Bulb" + std::to_string(i), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {5, 5}});
      bulb.addComponent<eng::Image>();
      GUI_Milight& light = bulb.addComponent<GUI_Milight>();
      light.openSprite = open;
      light.closeSprite = closed;
    }
    // Nothing here fills the list's lights: the component collects the bulbs itself, so they are
    // created before it.
    GUI_MiLightList& list = row.addComponent<GUI_MiLightList>();
    list.lightType = type;
    list.openCount = openCount;
    // Activation comes last, so the bulbs, their sprites and the list's fields are in place before
    // the row first runs.
    row.setActive(true);
    return list;
  }
  // One character per bulb in list order, so "1100011111" means bulbs 0, 1 and 5 to 9 are open.
  static std::string lit(const GUI_MiLightList& list) {
    std::string s;
    for (const auto& l : list.lights) s += l->isOpen() ? '1' : '0';
    return s;
  }
  // Game time moves in steps of 1/16 s, exact in binary, so the step boundaries are sharp.
  void run(double seconds) {
    // The 1e-9 keeps rounding from adding a step, so run(0.25) makes exactly four. A length
    // between steps is rounded up: run(0.9) makes 15 steps, 0.9375 s.
    for (double t = 0; t < seconds - 1e-9; t += 0.0625) {
      eng::Input::beginFrame();
      world.step(0.0625);
    }
  }

  // The two sprites differ in size, so a size check alone also tells which one is shown.
  std::shared_ptr<const eng::Sprite> open = sprite("UI/LightOn", 24, 24);
  std::shared_ptr<const eng::Sprite> closed = sprite("UI/LightOff", 20, 18);
};

TEST_F(MiLightTest, ABulbShowsItsSpriteAtNativeSize) {
  eng::SceneObject& o = box(canvas, "Bulb", 0, 0, 5, 5);
  eng::Image& image = o.addComponent<eng::Image>();
  GUI_Milight& light = o.addComponent<GUI_Milight>();
  light.openSprite = open;
  light.closeSprite = closed;
  o.setActive(true);
  // The test never sets light.image; the bulb has to find the Image on its own object.
  EXPECT_EQ(light.image.get(), &image);
  // Each act reverses the one before it, so an act that did nothing would fail its row.
  // SetLightOff takes the off state: false opens the bulb and true closes it.
  struct Case {
    void (*act)(GUI_Milight&);
    const eng::Sprite* shown;
    glm::vec2 size;
  } cases[] = {{[](GUI_Milight& l) { l.Open(); }, open.get(), {24, 24}},
               {[](GUI_Milight& l) { l.Close(); }, closed.get(), {20, 18}},
               {[](GUI_Milight& l) { l.SetLightOff(false); }, open.get(), {24, 24}},
               {[](GUI_Milight& l) { l.SetLightOff(true); }, closed.get(), {20, 18}}};
  for (const Case& c : cases) {
    c.act(light);
    EXPECT_EQ(image.sprite().get(), c.shown);
    EXPECT_EQ(rt(o).size(), c.size);
  }
}

// The window ends before (start + openCount) % count: from 5 with 7 open on 10 bulbs that is 2, so
// 5 to 9 and 0 to 1 are lit. Exactly as many open as bulbs lights none, while more than the row
// lights all, even 8 on 4 bulbs, where the end falls on the start again.
TEST_F(MiLightTest, MoveLightsAWrappingWindowOfOpenCountBulbs) {
  struct Case {
    int count, openCount, curLight;
    const char* lit;
    int next;
  } cases[] = {
      {10, 7, 5, "1100011111", 6},  // 5..9 and 0..1
      {10, 7, 0, "1111111000", 1},
      {10, 7, 9, "1111110001", 0},  // the start wraps back to 0 after the last bulb
      {10, 3, 8, "1000000011", 9},
      {10, 10, 4, "0000000000", 5},  // a window ending where it starts lights nothing
      {10, 0, 2, "0000000000", 3},
      {10, -3, 2, "0000000000", 3},  // bad data: nothing lit, no garbage pattern
      {10, 7, 12, "1111111000", 1},  // a start past the row begins at the first bulb
      {4, 9, 1, "1111", 2},          // a window longer than the row lights it all
      {4, 8, 1, "1111", 2},
  };
  for (const Case& c : cases) {
    GUI_MiLightList& list = makeRow(c.count, LightType::move, c.openCount);
    frame();
    // The first frame already takes a step and moves curLight, so the case's start is set after
    // it.
    list.curLight = c.curLight;
    list.MoveLight();
    EXPECT_EQ(lit(list), c.lit) << c.count << " bulbs, " << c.openCount << " from " << c.curLight;
    EXPECT_EQ(list.curLight, c.next);
    world.destroyNow(list.sceneObject());
  }
  // With no bulbs there is nothing to compare. The check is that the frame and both patterns get
  // through a row where wrapping by the bulb count would divide by zero.
  GUI_MiLightList& none = makeRow(0, LightType::move);
  frame();
  none.MoveLight();
  none.FlashLight();
}

TEST_F(MiLightTest, FlashAlternatesNeighboursAndSwapsEveryStep) {
  GUI_MiLightList& list = makeRow(5, LightType::flash);
  frame();  // first frame: one step already shown
  EXPECT_EQ(lit(list), "10101");
  EXPECT_TRUE(list.flashOff);
  list.FlashLight();
  EXPECT_EQ(lit(list), "01010");
  list.FlashLight();
  EXPECT_EQ(lit(list), "10101");
}

TEST_F(MiLightTest, TheRowStepsEverySpeedSecondsOfGameTime) {
  GUI_MiLightList& list = makeRow(6, LightType::move, 2);
  // Four of run's steps make one step of the row.
  list.speed = 0.25f;
  run(0.0625);  // first frame: curLight 0 shown, the clock noted
  EXPECT_EQ(lit(list), "110000");
  run(0.1875);
  EXPECT_EQ(lit(list), "110000") << "not yet 0.25 s";
  run(0.0625);
  EXPECT_EQ(lit(list), "011000");
  run(0.25);
  EXPECT_EQ(lit(list), "001100");
  // Two row steps in one run: the window goes from bulbs 2 and 3 to 4 and 5.
  run(0.5);
  EXPECT_EQ(lit(list), "000011");
  run(0.25);
  EXPECT_EQ(lit(list), "100001") << "round the end of the row";

  eng::Time::timeScale(0);
  run(1);
  EXPECT_EQ(lit(list), "100001") << "a paused game holds the marquee";
  // The time scale is shared by the whole program, so it is put back for the tests that follow.
  eng::Time::timeScale(1);
}

TEST_F(MiLightTest, RandomTypeDrawsAPatternAndTheNextDelayBetweenTwoAndEightSeconds) {
  // A fixed seed repeats the same draws on each run, so seeing both patterns below does not depend
  // on luck.
  eng::Random::seed(11);
  GUI_MiLightList& list = makeRow(6, LightType::flash);
  list.randomType = true;
  run(0.0625);
  EXPECT_FLOAT_EQ(list.randomTime, 0.8f) << "the first change comes after the scene's delay";
  bool sawMove = false, sawFlash = false;
  float lastDelay = list.randomTime;
  for (int i = 0; i < 40; ++i) {
    // Running a little longer than the last delay brings at least one change in each round; the
    // extra 0.1 s covers the rounding to whole steps.
    run(lastDelay + 0.1);
    EXPECT_GE(list.randomTime, 2.0f);
    EXPECT_LE(list.randomTime, 8.0f);
    lastDelay = list.randomTime;
    (list.lightType == LightType::move ? sawMove : sawFlash) = true;
  }
  EXPECT_TRUE(sawMove);
  EXPECT_TRUE(sawFlash);
}

}  // namespace
