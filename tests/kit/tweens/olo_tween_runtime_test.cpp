/*
 * Tests the runtime that plays a list of tracks on one timeline running from 0 to 1. Each track
 * has a window on that timeline, and its curve runs over the window. The fixture builds a runtime
 * on an inactive object with a linear x track first, activates it so that the tracks are bound,
 * and then lets the test call Play, Rewind or PlayAtTime. Stepping the world moves the timeline,
 * while PlayAtTime applies a given point directly. Later tests add fake render targets and a
 * curve, and the last one compares this runtime with the component tweens on a paused clock.
 */
#include "kit/tweens/olo_tween_runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "kit/curves/olo_bezier_curve.h"
#include "kit/tweens/olo_transform_tweens.h"
#include "tween_test_targets.h"

namespace {

using farshot::Olo_Tween;
using farshot::Olo_TweenRuntime;
using farshot::Olo_TweenType;
using PlayType = Olo_TweenRuntime::PlayType;

constexpr double kDt = 1.0 / 16;  // exact in binary, so clock readings land on the grid

// lo and hi are the ends of the track's window as fractions of the whole pass. Colour, alpha and
// field of view tracks are made with empty vectors here, and the caller then fills in the fields
// their type reads.
Olo_Tween linearTrack(Olo_TweenType type, glm::vec3 from, glm::vec3 to, float lo = 0, float hi = 1) {
  Olo_Tween t;
  t._tweenType = type;
  t._curve = eng::AnimationCurve::linear(0, 0, 1, 1);
  t._fromVector = from;
  t._toVector = to;
  t._minAnimationTime = lo;
  t._maxAnimationTime = hi;
  return t;
}

// One runtime whose first track moves x from 0 to 1 linearly, so x reads the timeline.
class TweenRuntimeTest : public ::testing::Test {
 protected:
  Olo_TweenRuntime& makeRuntime(PlayType type, float animationTime, std::vector<Olo_Tween> extra = {}) {
    eng::SceneObject& o = world->createObject("Tweened");
    o.setActive(false);  // fields are set before the creation hook runs
    Olo_TweenRuntime& rt = o.addComponent<Olo_TweenRuntime>();
    rt.awakePlay = false;
    rt.playType = type;
    rt.animationTime = animationTime;
    // The position track is always at index 0, ahead of the extras, so tests can change it through
    // tweens[0].
    rt.tweens.push_back(linearTrack(Olo_TweenType::PositionTween, {0, 0, 0}, {1, 0, 0}));
    for (Olo_Tween& t : extra) rt.tweens.push_back(t);
    o.setActive(true);
    // Added after activation, which loses no event as awakePlay is off. All runtimes of a test
    // share this one counter.
    rt.AddOnFinished([this] { ++finishes; });
    return rt;
  }
  // Counts in scaled game time and stops on a frame boundary; the slack absorbs rounding that
  // would otherwise cost an extra frame.
  void stepTo(double clock) {
    while (eng::Time::time() < clock - 1e-9) world->step(kDt);
  }
  static float x(const Olo_TweenRuntime& rt) { return rt.transform().localPosition().x; }

  // Rebuilt by restartWorld(): the old world goes first, as only one is current.
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  // Runtimes from the old world are dead afterwards. The finish counter is not reset here, so a
  // test that loops over cases must do that itself.
  void restartWorld() {
    world.reset();
    world = std::make_unique<eng::World>();
  }
  int finishes = 0;
};

// Passes of type Deful are expected to run and end just like One. Over 2 s, half a second reads
// 0.25 forward and 1 - 0.25 = 0.75 rewound, and the last frame must land on exactly 1 or 0.
TEST_F(TweenRuntimeTest, AOnePassEndsOnItsExactValueInTheFrameItEnds) {
  struct Sample {
    double clock;
    float x;
    int finishes;
    bool playing;
  };
  struct Case {
    PlayType type;
    bool rewind;
    std::vector<Sample> samples;
  } cases[] = {
      {PlayType::One,
       false,
       {{10.5, 0.25f, 0, true}, {11.9375, 0.96875f, 0, true}, {12, 1, 1, false}, {13, 1, 1, false}}},
      {PlayType::Deful, false, {{10.5, 0.25f, 0, true}, {12, 1, 1, false}, {14, 1, 1, false}}},
      {PlayType::One,
       true,
       {{10.5, 0.75f, 0, true}, {11.9375, 0.03125f, 0, true}, {12, 0, 1, false}, {13, 0, 1, false}}},
  };
  for (const Case& c : cases) {
    restartWorld();  // clock back to 0
    finishes = 0;
    Olo_TweenRuntime& rt = makeRuntime(c.type, 2);
    // Starting at clock 10 instead of 0 shows that the pass is timed from the call, not from the
    // start of the world.
    stepTo(10);
    c.rewind ? rt.Rewind() : rt.Play();
    for (const Sample& s : c.samples) {
      stepTo(s.clock);
      SCOPED_TRACE(testing::Message() << "rewind " << c.rewind << " at " << s.clock);
      EXPECT_FLOAT_EQ(x(rt), s.x);
      EXPECT_EQ(finishes, s.finishes);
      EXPECT_EQ(rt.isPlaying(), s.playing);
      // The component is enabled exactly while it plays: finishing switches it off.
      EXPECT_EQ(rt.enabled(), s.playing);
    }
    EXPECT_EQ(rt.currentTimeValue(), 0.0f) << "an idle timeline reads 0";
  }
}

// Starting at 0.5, the first pass needs only half a second to reach 1. The next loop starts from
// 0, so 0.75 s reads 0.25, and it takes a full second to reach 1 again at 1.5 s.
TEST_F(TweenRuntimeTest, StartValueOffsetsPlayButNotTheNextLoop) {
  Olo_TweenRuntime& rt = makeRuntime(PlayType::Loop, 1);
  rt.startValue = 0.5f;
  rt.Play();
  // Play sets the timeline straight away, so the offset can be read before the first step.
  EXPECT_FLOAT_EQ(rt.currentTimeValue(), 0.5f);
  const std::pair<double, float> samples[] = {
      {0.25, 0.75f}, {0.5, 1.0f}, {0.75, 0.25f}, {1.5, 1.0f}, {1.75, 0.25f}};
  for (auto [clock, value] : samples) {
    stepTo(clock);
    EXPECT_FLOAT_EQ(x(rt), value) << "at " << clock;
  }
  EXPECT_EQ(finishes, 0);
  EXPECT_TRUE(rt.isPlaying());
}

// The direction flips in the same frame that lands on an end, so at 1.0 s x is 1 and isPing is
// already false.
TEST_F(TweenRuntimeTest, PingPongTurnsAtBothEndsAndNeverFinishes) {
  Olo_TweenRuntime& rt = makeRuntime(PlayType::PingPong, 1);
  rt.Play();
  struct Sample {
    double clock;
    float x;
    bool isPing;
  } samples[] = {{0.5, 0.5f, true}, {1.0, 1.0f, false},  {1.25, 0.75f, false}, {1.9375, 0.0625f, false},
                 {2.0, 0.0f, true}, {2.25, 0.25f, true}, {3.0, 1.0f, false}};
  for (const Sample& s : samples) {
    stepTo(s.clock);
    EXPECT_FLOAT_EQ(x(rt), s.x) << "at " << s.clock;
    EXPECT_EQ(rt.isPing, s.isPing) << "at " << s.clock;
  }
  EXPECT_EQ(finishes, 0);

  // Play does not reset the direction: restarted in the backward half, it runs backward.
  stepTo(3.25);
  ASSERT_FALSE(rt.isPing);
  rt.Play();
  // The restarted pass runs down from 1, so a quarter of a second later x is 0.75.
  stepTo(3.5);
  EXPECT_FLOAT_EQ(x(rt), 0.75f);
}

// With no length each frame completes a whole pass. One and its rewound form finish in the first
// frame and then hold, Loop shows its end value every frame, and PingPong swaps ends from frame to
// frame.
TEST_F(TweenRuntimeTest, ZeroLengthPassesEndAtTheirEndValueInTheFirstFrame) {
  struct Case {
    PlayType type;
    bool rewind;
    std::vector<float> xs;  // one per frame
    int finishes;
  } cases[] = {
      {PlayType::One, false, {1, 1, 1}, 1},
      {PlayType::One, true, {0, 0, 0}, 1},
      {PlayType::Loop, false, {1, 1, 1}, 0},
      {PlayType::PingPong, false, {1, 0, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    // The world is kept between cases, so runtimes that loop go on playing beside the next case;
    // they never finish and so do not disturb its count.
    finishes = 0;
    Olo_TweenRuntime& rt = makeRuntime(c.type, 0);
    // Starts halfway between the two ends, so that either end value proves a write took place.
    rt.transform().localPosition(glm::vec3(0.5f, 0, 0));
    c.rewind ? rt.Rewind() : rt.Play();
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      world->step(kDt);
      EXPECT_FLOAT_EQ(x(rt), c.xs[i]) << static_cast<int>(c.type) << " frame " << i;
    }
    EXPECT_EQ(finishes, c.finishes) << static_cast<int>(c.type);
  }
}

TEST_F(TweenRuntimeTest, ANegativeLengthIsReportedAndEndsAtOnce) {
  Olo_TweenRuntime& rt = makeRuntime(PlayType::One, -1);
  // The length is reported by Play, so capturing just before that call is enough. After the report
  // the pass behaves like one of zero length.
  eng::LogCapture log;
  rt.Play();
  EXPECT_TRUE(log.containsError("animationTime -1"));
  world->step(kDt);
  EXPECT_FLOAT_EQ(x(rt), 1.0f);
  EXPECT_EQ(finishes, 1);
}

TEST_F(TweenRuntimeTest, TracksApplyInsideTheirWindowsInListOrder) {
  Olo_TweenRuntime& rt =
      makeRuntime(PlayType::One, 1,
                  {linearTrack(Olo_TweenType::ScaleTween, {1, 1, 1}, {3, 1, 1}, 0.5f, 1),
                   // Empty windows snap to their end exactly at their moment; an inverted one never runs.
                   linearTrack(Olo_TweenType::RotateTween, {0, 0, 0}, {0, 0, 90}, 1, 1),
                   linearTrack(Olo_TweenType::RotateTween, {0, 0, 0}, {0, 0, 45}, 0.8f, 0.2f)});
  // Shortens the position track to the first half, so that it hands over to the scale track at
  // 0.5.
  rt.tweens[0]._maxAnimationTime = 0.5f;
  // A value that no track produces, to show whether the scale has been written at all.
  rt.transform().localScale(glm::vec3(5));

  // 0.25 is halfway through the window from 0 to 0.5, so x is 0.5.
  rt.PlayAtTime(0.25f);
  EXPECT_FLOAT_EQ(x(rt), 0.5f);
  EXPECT_FLOAT_EQ(rt.transform().localScale().x, 5.0f) << "outside its window: untouched";
  // Both ends of a window belong to it: at 0.5 the first track writes its end and the second its
  // start.
  rt.PlayAtTime(0.5f);
  EXPECT_FLOAT_EQ(x(rt), 1.0f) << "first track at its end";
  EXPECT_FLOAT_EQ(rt.transform().localScale().x, 1.0f) << "second track at its start";
  // 0.75 is halfway through the scale window, so the scale is 1 + 0.5 x 2 = 2. It also lies
  // outside the inverted window of 0.8 to 0.2 and before the empty one at 1, so there is no
  // rotation yet.
  rt.PlayAtTime(0.75f);
  EXPECT_FLOAT_EQ(x(rt), 1.0f) << "kept its last value";
  EXPECT_FLOAT_EQ(rt.transform().localScale().x, 2.0f);
  EXPECT_NEAR(rt.transform().localEulerAngles().z, 0.0f, 1e-4f);
  // The empty window at 1 fires now and gives 90. A write from the inverted track, which comes
  // later in the list, would have left 45.
  rt.PlayAtTime(1.0f);
  EXPECT_NEAR(rt.transform().localEulerAngles().z, 90.0f, 1e-3f);

  // Overlapping tracks: the later one writes last.
  Olo_TweenRuntime& both =
      makeRuntime(PlayType::One, 1, {linearTrack(Olo_TweenType::PositionTween, {0, 0, 0}, {0, 0, 4})});
  both.PlayAtTime(0.5f);
  // The later track writes the whole position, not just the axis it moves, so the x of 0.5 from
  // the first track is lost.
  EXPECT_EQ(both.transform().localPosition(), glm::vec3(0, 0, 2));
}

TEST_F(TweenRuntimeTest, AFrameSteppingPastAWindowLandsTheTrackOnItsEdge) {
  // A scale track from 1 to 3 whose window edge falls between two frames (frames are 1/16 apart).
  struct Case {
    PlayType type;
    bool rewind;
    float lo, hi;
    double clock;
    float scale;
  };
  const Case cases[] = {
      {PlayType::One, false, 0, 0.3f, 0.3125, 3},    // forward past the end: its end value
      {PlayType::One, true, 0.7f, 1, 0.3125, 1},     // rewound past the start: its start value
      {PlayType::Loop, false, 0.7f, 1, 1.0625, 3},   // a loop's jump back to 0 is no travel
  };
  for (const Case& c : cases) {
    restartWorld();
    Olo_TweenRuntime& rt =
        makeRuntime(c.type, 1, {linearTrack(Olo_TweenType::ScaleTween, {1, 1, 1}, {3, 3, 3}, c.lo, c.hi)});
    c.rewind ? rt.Rewind() : rt.Play();
    stepTo(c.clock);
    EXPECT_FLOAT_EQ(rt.transform().localScale().x, c.scale)
        << static_cast<int>(c.type) << (c.rewind ? " rewound" : "");
  }
}

// Progress comes from the time since Play, not from summed frames. The half second spent disabled
// therefore counts: the first frame after enabling is at 1.0625 s of 2, which is 0.53125.
TEST_F(TweenRuntimeTest, DisablingFreezesTheTimelineButTheClockRunsOn) {
  Olo_TweenRuntime& rt = makeRuntime(PlayType::One, 2);
  rt.Play();
  stepTo(0.5);
  EXPECT_FLOAT_EQ(x(rt), 0.25f);
  rt.enabled(false);
  stepTo(1.0);
  EXPECT_FLOAT_EQ(x(rt), 0.25f);
  EXPECT_TRUE(rt.isPlaying());
  rt.enabled(true);
  world->step(kDt);
  EXPECT_FLOAT_EQ(x(rt), 0.53125f);
}

TEST_F(TweenRuntimeTest, CreationAndEnableStartPlayWhenAsked) {
  eng::SceneObject& o = world->createObject("Auto");
  o.setActive(false);
  Olo_TweenRuntime& rt = o.addComponent<Olo_TweenRuntime>();
  rt.enablePlay = true;
  // With creation play off and enable play on, only the enable hook can have started the pass.
  rt.awakePlay = false;
  Olo_Tween track = linearTrack(Olo_TweenType::PositionTween, {0, 0, 0}, {1, 0, 0});
  // Starts out bound to another object, so that the rebinding is visible.
  track._tweenObject = &world->createObject("Elsewhere").transform();
  rt.tweens.push_back(track);
  o.setActive(true);
  EXPECT_TRUE(rt.isPlaying());
  EXPECT_EQ(rt.tweens[0]._tweenObject.get(), &o.transform()) << "Init binds the track to its own object";
  stepTo(0.5);
  rt.enabled(false);
  rt.enabled(true);  // a new enable restarts from the top
  // One frame after the restart reads 0.0625; had the old pass gone on, it would read 0.5625.
  world->step(kDt);
  EXPECT_FLOAT_EQ(x(rt), 0.0625f);
}

TEST_F(TweenRuntimeTest, RandomStartValueIsDrawnOnInit) {
  // A fixed seed makes the draw the same on every run, though the checks hold for any value from 0
  // to 1.
  eng::Random::seed(7);
  eng::SceneObject& o = world->createObject("Random");
  o.setActive(false);
  Olo_TweenRuntime& rt = o.addComponent<Olo_TweenRuntime>();
  rt.randomStartValue = true;
  o.setActive(true);
  EXPECT_GE(rt.startValue, 0.0f);
  EXPECT_LE(rt.startValue, 1.0f);
  // awakePlay is left at its default, so activation has also started the pass, and the timeline
  // already stands at the drawn value.
  EXPECT_FLOAT_EQ(rt.currentTimeValue(), rt.startValue);
}

TEST_F(TweenRuntimeTest, PreviewStartsOnceAndAppliesTheValue) {
  Olo_TweenRuntime& rt = makeRuntime(PlayType::One, 1);
  EXPECT_FALSE(rt.isPlaying());
  rt.previewValue(0.3f);
  EXPECT_TRUE(rt.isPlaying());
  EXPECT_FLOAT_EQ(x(rt), 0.3f);
  // Puts the object back by hand: if the repeated preview applied its value again, x would return
  // to 0.3.
  rt.transform().localPosition(glm::vec3(0));
  rt.previewValue(0.3f);  // same value: nothing
  EXPECT_FLOAT_EQ(x(rt), 0.0f);
}

TEST_F(TweenRuntimeTest, FirstTweenValuesAndFinishListeners) {
  Olo_TweenRuntime& rt = makeRuntime(PlayType::One, 1);
  // The overloads fill separate fields of the first track, for vectors, colours and numbers, so
  // the three calls do not overwrite each other.
  rt.SetFirstTweenValue(glm::vec3(2, 0, 0), glm::vec3(4, 0, 0));
  rt.SetFirstTweenValue(eng::Color::red(), eng::Color::blue());
  rt.SetFirstTweenValue(10.0f, 20.0f);
  ASSERT_NE(rt.firstTween(), nullptr);
  EXPECT_EQ(rt.firstTween()->fromVector(), glm::vec3(2, 0, 0));
  EXPECT_EQ(rt.firstTween()->toColor(), eng::Color::blue());
  EXPECT_EQ(rt.firstTween()->toValue(), 20.0f);

  int sceneCalls = 0;
  rt.m_onFinish.sceneListeners.add([&] { ++sceneCalls; });
  // Removes the listeners added from code, including the fixture's counter, but leaves the scene
  // listener above in place.
  rt.ClearOnFinished();
  rt.Play();
  stepTo(1);
  EXPECT_EQ(sceneCalls, 1);
  EXPECT_EQ(finishes, 0) << "code listeners were cleared";

  Olo_TweenRuntime& empty = makeRuntime(PlayType::One, 1);
  // With no tracks there is no first one: setting values does nothing and firstTween returns null.
  empty.tweens.clear();
  empty.SetFirstTweenValue(1.0f, 2.0f);
  EXPECT_EQ(empty.firstTween(), nullptr);
}

// Adds the fake render targets for the length of a test. They are installed after the world is
// built and removed before it goes.
class TweenRuntimeTargetsTest : public TweenRuntimeTest {
 protected:
  tween_test::InstalledFakeTargets installed;
};

// The cases cover the choice between sprite and renderer: a sprite takes the colour and the
// renderer is left alone, without a sprite the renderer's material takes it, and a renderer
// without a material is skipped. The graphic and the particles are written in each case.
TEST_F(TweenRuntimeTargetsTest, ColourIsUnclampedAlphaIsClampedAndSpriteWinsOverRenderer) {
  using namespace tween_test;
  struct Case {
    bool sprite;
    bool material;
  } cases[] = {{true, true}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    eng::SceneObject& o = world->createObject("Painted");
    o.setActive(false);
    auto& graphic = o.addComponent<FakeGraphic>();
    auto& renderer = o.addComponent<FakeRenderer>();
    renderer.hasMaterial = c.material;
    FakeSprite* sprite = c.sprite ? &o.addComponent<FakeSprite>() : nullptr;
    auto& particles = o.addComponent<FakeParticles>();
    auto& gui = o.addComponent<FakeGuiAlpha>();
    auto& rt = o.addComponent<Olo_TweenRuntime>();
    rt.awakePlay = false;
    Olo_Tween color = linearTrack(Olo_TweenType::ColorTween, {}, {});
    color._fromColor = eng::Color(0, 0, 0, 0);
    color._toColor = eng::Color(1.3f, 1.3f, 1.3f, 1.3f);
    Olo_Tween alpha = linearTrack(Olo_TweenType::AlphaTween, {}, {});
    alpha._fromFloat = 0;
    alpha._toFloat = 1.3f;
    // Set before activation, so the colour track is bound to this object when the component is
    // created.
    rt.tweens = {color};
    o.setActive(true);
    const eng::Color before = renderer.mainColor;

    rt.PlayAtTime(1);
    SCOPED_TRACE(testing::Message() << "sprite " << c.sprite << " material " << c.material);
    EXPECT_EQ(graphic.color, eng::Color(1.3f, 1.3f, 1.3f, 1.3f));
    EXPECT_EQ(particles.startColor, eng::Color(1.3f, 1.3f, 1.3f, 1.3f));
    if (sprite) {
      EXPECT_EQ(sprite->color, eng::Color(1.3f, 1.3f, 1.3f, 1.3f));
    }
    // The expected result for the renderer, used for both the colour and the alpha track below.
    const bool rendererWritten = !c.sprite && c.material;
    EXPECT_EQ(renderer.mainColor == before, !rendererWritten);

    const eng::Color tintBefore = renderer.tintColor;
    // Four different values, so that a change to any channel other than alpha would show.
    graphic.color = eng::Color(0.2f, 0.3f, 0.4f, 0.5f);
    rt.tweens = {alpha};
    // The track list was replaced after creation, so the new track must be bound by hand before it
    // is played.
    rt.Init();
    rt.PlayAtTime(1);
    EXPECT_EQ(graphic.color, eng::Color(0.2f, 0.3f, 0.4f, 1.0f)) << "alpha clamped to 1, rgb kept";
    EXPECT_EQ(gui.alpha, 1.0f);
    EXPECT_EQ(particles.startColor.a, 1.0f);
    if (sprite) {
      EXPECT_EQ(sprite->color.a, 1.0f);
    }
    // Comparing with 1 tells a write from no write because the fake's tint starts with another
    // alpha.
    EXPECT_EQ(renderer.tintColor.a == 1.0f, rendererWritten);
    EXPECT_EQ(renderer.tintColor.r, tintBefore.r);
    // The colour track has already changed the main colour wherever the renderer was written, so
    // the comparison gives the same answer as before the alpha track.
    EXPECT_EQ(renderer.mainColor == before, !rendererWritten)
        << "alpha goes to the tint, not the main colour";
  }
}

TEST_F(TweenRuntimeTargetsTest, FieldOfViewAndBezierTracks) {
  using namespace tween_test;
  eng::SceneObject& cam = world->createObject("Cam");
  cam.setActive(false);
  auto& camera = cam.addComponent<FakeCamera>();
  auto& zoom = cam.addComponent<Olo_TweenRuntime>();
  zoom.awakePlay = false;
  Olo_Tween fov = linearTrack(Olo_TweenType::FieldOfViewTween, {}, {});
  fov._fromFloat = 60;
  fov._toFloat = 30;
  zoom.tweens = {fov};
  cam.setActive(true);
  // Halfway from 60 down to 30 is 45.
  zoom.PlayAtTime(0.5f);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 45.0f);

  eng::SceneObject& path = world->createObject("Path");
  auto& curve = path.addComponent<farshot::Olo_BezierCurve>();
  for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 10)}) {
    auto* point = curve.AddPoint();
    point->transform().localPosition(p);
    point->type(farshot::Olo_BezierPoint::PointType::None);
  }
  eng::SceneObject& rider = world->createObject("Rider");
  rider.setActive(false);
  auto& ride = rider.addComponent<Olo_TweenRuntime>();
  ride.awakePlay = false;
  Olo_Tween along = linearTrack(Olo_TweenType::BezierCurve, {}, {});
  along._bezierCurve = &curve;
  // The track writes a world position, which is why the check reads position and not
  // localPosition.
  along._isLocal = false;
  ride.tweens = {along};
  rider.setActive(true);
  ride.PlayAtTime(0.5f);
  // The eased segment is symmetric, so the midpoint of the timeline is also the midpoint of the
  // path, 5 of 10.
  EXPECT_NEAR(rider.transform().position().z, 5.0f, 1e-3f);

  eng::LogCapture log;
  ride.tweens[0]._bezierCurve = nullptr;
  // Init checks the tracks and reports the missing curve. Playing to the end must then leave the
  // rider at 5 instead of moving it.
  ride.Init();
  EXPECT_TRUE(log.containsError("has no curve"));
  ride.PlayAtTime(1);
  EXPECT_NEAR(rider.transform().position().z, 5.0f, 1e-3f) << "no curve: the track stays put";
}

// Both families on both clocks with the game paused.
TEST(TweenClockTest, TimeScaleZeroHoldsTheGameClockOnly) {
  struct Case {
    bool component;
    bool lgnoreTimeScale;
    float x;
  } cases[] = {{false, true, 0}, {false, false, 0.5f}, {true, true, 0}, {true, false, 0.5f}};
  for (const Case& c : cases) {
    eng::World world;
    eng::SceneObject& o = world.createObject("Paused");
    o.setActive(false);
    if (c.component) {
      auto& tw = o.addComponent<farshot::Olo_PositionTween>();
      tw.curve = eng::AnimationCurve::linear(0, 0, 1, 1);
      tw.toVector = {1, 0, 0};
      tw.lgnoreTimeScale = c.lgnoreTimeScale;
    } else {
      auto& rt = o.addComponent<Olo_TweenRuntime>();
      rt.tweens.push_back(linearTrack(Olo_TweenType::PositionTween, {0, 0, 0}, {1, 0, 0}));
      rt.lgnoreTimeScale = c.lgnoreTimeScale;
    }
    o.setActive(true);  // both play on creation
    // Set after activation but before the first step, so the scaled clock has not moved since the
    // pass began.
    eng::Time::timeScale(0);
    for (int i = 0; i < 8; ++i) world.step(kDt);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, c.x)
        << (c.component ? "component" : "runtime") << " lgnoreTimeScale " << c.lgnoreTimeScale;
  }
}

}  // namespace
