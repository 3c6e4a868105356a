// The kit against the renderer's components: colour tracks on renderers, sprites and
// particles, the camera that draws an object, a camera's view corners, a curve drawn as a line.
#include "kit/tweens/olo_render_targets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "kit/curves/olo_bezier_curve.h"
#include "kit/curves/olo_bezier_curve_line_render.h"
#include "kit/tweens/olo_color_tweens.h"
#include "kit/olo_tools.h"
#include "kit/tweens/olo_tween_runtime.h"

namespace {

using farshot::Olo_Tools;
using farshot::Olo_Tween;
using farshot::Olo_TweenRuntime;
using farshot::Olo_TweenType;

// Checks each axis on its own, so a failure shows which one is off; the label names the point.
void expectNear(glm::vec3 got, glm::vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// Gives each test fresh screen and render asset state, with the kit's targets installed for the
// real render components. The world is a member, so it already exists when the constructor body
// runs and is still alive when the destructor body resets the assets.
class RenderTargetsTest : public ::testing::Test {
 protected:
  RenderTargetsTest() {
    eng::Screen::reset();
    // This size fixes the 16:9 aspect that the camera corner test works out its numbers from.
    eng::Screen::setResolution(1600, 900);
    eng::RenderAssets::reset();
    farshot::Olo_RenderTargets::install();
  }
  ~RenderTargetsTest() override {
    eng::RenderAssets::reset();
    eng::Screen::reset();
  }

  // A runtime on `o` that plays one linear track over one second of game time.
  static Olo_TweenRuntime& addTrack(eng::SceneObject& o, Olo_TweenType type) {
    // The object stays inactive until the track is complete, because activating it creates the
    // component and starts the pass; tests only need to run the clock afterwards.
    o.setActive(false);
    Olo_TweenRuntime& rt = o.addComponent<Olo_TweenRuntime>();
    rt.playType = Olo_TweenRuntime::PlayType::One;
    Olo_Tween t;
    t._tweenType = type;
    t._curve = eng::AnimationCurve::linear(0, 0, 1, 1);
    t._fromColor = {1, 0, 0, 1};
    t._toColor = {0, 1, 0, 1};
    t._fromFloat = 1;
    t._toFloat = 0.25f;
    rt.tweens.push_back(t);
    o.setActive(true);
    return rt;
  }
  // Steps in frames of 1/16 s. The tests run 1.5 s, longer than the one second pass, so they see
  // the end values.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.0625) world.step(0.0625);
  }

  eng::World world;
};

TEST_F(RenderTargetsTest, AColourTrackRecoloursOnlyItsOwnRenderersMaterial) {
  eng::SceneObject& a = world.createObject("A");
  eng::MeshRenderer& ra = a.addComponent<eng::MeshRenderer>();
  eng::SceneObject& b = world.createObject("B");
  eng::MeshRenderer& rb = b.addComponent<eng::MeshRenderer>();
  // Taken as a copy before the track runs, so the shared material can be compared with its earlier
  // state.
  const eng::Color before = rb.drawnMaterial()->mainColor();
  ASSERT_EQ(ra.drawnMaterial(), rb.drawnMaterial()) << "both start on the shared default";
  addTrack(a, Olo_TweenType::ColorTween);
  run(1.5);
  EXPECT_EQ(ra.drawnMaterial()->mainColor(), eng::Color(0, 1, 0, 1));
  // The write gave this renderer a material of its own; changing the shared one would have
  // recoloured the other renderer too.
  EXPECT_TRUE(ra.hasMaterialInstance());
  EXPECT_EQ(rb.drawnMaterial()->mainColor(), before) << "the shared material is untouched";
  EXPECT_FALSE(rb.hasMaterialInstance());
}

TEST_F(RenderTargetsTest, AnAlphaTrackSetsTheTintAlphaOfAParticleRendererAndItsStartColour) {
  eng::SceneObject& o = world.createObject("Smoke");
  eng::ParticleSystem& ps = o.addComponent<eng::ParticleSystem>();
  ps.startColor({0.2f, 0.3f, 0.4f, 1});
  addTrack(o, Olo_TweenType::AlphaTween);
  run(1.5);
  // One alpha track reaches two places on a particle system: the tint of its material and the
  // start colour, whose rgb stays as it was. Both end at 0.25.
  EXPECT_FLOAT_EQ(ps.drawnMaterial()->color(eng::kTintColor).a, 0.25f);
  EXPECT_EQ(ps.startColor(), eng::Color(0.2f, 0.3f, 0.4f, 0.25f));
}

TEST_F(RenderTargetsTest, SpriteColourTakesTheTrackAndTheComponentTweenWritesBoth) {
  eng::SceneObject& o = world.createObject("Sprite");
  eng::SpriteRenderer& sprite = o.addComponent<eng::SpriteRenderer>();
  addTrack(o, Olo_TweenType::ColorTween);
  run(1.5);
  EXPECT_EQ(sprite.color(), eng::Color(0, 1, 0, 1));
  EXPECT_FALSE(sprite.hasMaterialInstance()) << "the track writes the sprite, not its material";

  // The same kind of target driven by the component tween: activation starts it, and both the
  // sprite colour and the material's main colour are expected to change.
  eng::SceneObject& p = world.createObject("Plate");
  p.setActive(false);
  eng::SpriteRenderer& plate = p.addComponent<eng::SpriteRenderer>();
  auto& tween = p.addComponent<farshot::Olo_ColorTween>();
  tween.playType = farshot::Olo_TweenBase::PlayType::One;
  tween.curve = eng::AnimationCurve::linear(0, 0, 1, 1);
  tween.fromColor = {0, 0, 1, 1};
  tween.toColor = {1, 1, 0, 1};
  p.setActive(true);
  run(1.5);
  EXPECT_EQ(plate.color(), eng::Color(1, 1, 0, 1));
  EXPECT_EQ(plate.drawnMaterial()->mainColor(), eng::Color(1, 1, 0, 1)) << "the component tween writes both";
}

TEST_F(RenderTargetsTest, TheObjectsCameraIsTheFirstEnabledOneThatDrawsItsLayer) {
  // Bit n of the mask stands for layer n, and depth decides which camera comes first.
  auto camera = [&](const char* name, std::uint32_t mask, float depth) -> eng::Camera& {
    eng::Camera& c = world.createObject(name).addComponent<eng::Camera>();
    c.cullingMask(mask);
    c.depth(depth);
    return c;
  };
  eng::Camera& world3d = camera("World", ~(1u << 5), 0);
  eng::Camera& ui = camera("UI", 1u << 5, 1);
  // Created last but given the lowest depth, so it can only win by depth, not by creation order.
  eng::Camera& gun = camera("Gun", (1u << 8) | (1u << 5), -1);
  eng::SceneObject& target = world.createObject("Target");
  eng::SceneObject& panel = world.createObject("Panel");
  panel.layer(5);
  eng::SceneObject& rifle = world.createObject("Rifle");
  rifle.layer(8);
  eng::SceneObject& hidden = world.createObject("Hidden");
  hidden.layer(31);
  // Layer 31 is taken out as well, which leaves no camera for the hidden object and makes the
  // lookup return null.
  world3d.cullingMask(~((1u << 5) | (1u << 31)));
  struct Case {
    eng::SceneObject* obj;
    eng::Camera* want;
  } cases[] = {{&target, &world3d}, {&panel, &gun}, {&rifle, &gun}, {&hidden, nullptr}};
  // The panel on layer 5 is drawn by Gun at depth -1 and UI at depth 1, so Gun is first. The rifle
  // on layer 8 is drawn by Gun and by World at depth 0, and again Gun is first.
  for (const Case& k : cases) EXPECT_EQ(Olo_Tools::GetObjectCamera(*k.obj), k.want) << k.obj->name();
  // With Gun out, each lookup falls to the next camera whose mask has the layer: UI for 5, World
  // for 8.
  gun.enabled(false);
  EXPECT_EQ(Olo_Tools::GetObjectCamera(panel), &ui) << "a disabled camera draws nothing";
  EXPECT_EQ(Olo_Tools::GetObjectCamera(rifle), &world3d);
}

TEST_F(RenderTargetsTest, CameraCornersFollowItsPlaceFieldOfViewAndAspect) {
  eng::SceneObject& o = world.createObject("Eye");
  o.transform().position({1, 2, 3});
  o.transform().eulerAngles({0, 90, 0});  // looking along +x
  eng::Camera& cam = o.addComponent<eng::Camera>();
  cam.fieldOfView(90);
  const float aspect = 1600.0f / 900.0f;
  ASSERT_NEAR(cam.aspect(), aspect, 1e-4f);
  // This overload takes the field of view and the aspect from the camera, so only the distance is
  // passed.
  const auto c = Olo_Tools::GetCorners(cam, 4);
  // Forward +x, right -z, up +y: h = 4 tan 45 = 4, w = 4 x aspect.
  const float w = 4 * aspect;
  // The centre of the rectangle is (1 + 4, 2, 3), so the top is 2 + 4 = 6 and the bottom 2 - 4 =
  // -2. Left of a view along +x is +z, hence 3 + w.
  expectNear(c[0], {5, 6, 3 + w}, "upper left");
  expectNear(c[1], {5, 6, 3 - w}, "upper right");
  expectNear(c[2], {5, -2, 3 + w}, "lower left");
  expectNear(c[3], {5, -2, 3 - w}, "lower right");
}

// Adds a curve and a line drawn from it to the render setup. Each makeLine call builds new objects
// and points curve and line at them; the earlier ones stay in the world but are no longer looked
// at.
class CurveLineTest : public RenderTargetsTest {
 protected:
  // A straight two-point curve 10 long along +z, drawn by a line on another object.
  farshot::Olo_BezierCurveLineRender& makeLine(float pointDistance) {
    eng::SceneObject& root = world.createObject("Path");
    curve = &root.addComponent<farshot::Olo_BezierCurve>();
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 10)}) {
      farshot::Olo_BezierPoint* point = curve->AddPoint();
      point->transform().localPosition(p);
      point->type(farshot::Olo_BezierPoint::PointType::None);
    }
    eng::SceneObject& drawer = world.createObject("Drawer");
    // The curve and the distance must be set before activation, since the line is first drawn
    // then, without waiting for a step.
    drawer.setActive(false);
    line = &drawer.addComponent<eng::LineRenderer>();
    auto& render = drawer.addComponent<farshot::Olo_BezierCurveLineRender>();
    render.bezierCurve = curve;
    render.pointDistance = pointDistance;
    drawer.setActive(true);
    return render;
  }
  farshot::Olo_BezierCurve* curve = nullptr;
  eng::LineRenderer* line = nullptr;
};

// The count is the number of whole distances that fit in the length of 10, plus one: 10 / 3 gives
// 3 steps and 4 vertices. A distance longer than the curve, such as 20, draws nothing. The last
// vertex sits on the curve's end even when the division leaves a remainder.
TEST_F(CurveLineTest, OneVertexEveryPointDistanceAlongTheCurve) {
  struct Case {
    float pointDistance;
    int vertices;
  } cases[] = {{2.5f, 5}, {3, 4}, {10, 2}, {0.5f, 21}, {20, 0}};
  for (const Case& k : cases) {
    makeLine(k.pointDistance);
    ASSERT_EQ(line->positionCount(), k.vertices) << k.pointDistance;
    if (k.vertices > 0) {
      expectNear(line->positions().front(), {0, 0, 0}, "first");
      expectNear(line->positions().back(), {0, 0, 10}, "last");
    }
  }
  // Vertices are even in the curve's parameter, not in distance: with the handles on the
  // points the segment eases in and out (3t^2 - 2t^3 of the way).
  makeLine(2.5f);
  // Five vertices put this one at t = 0.25: 3 x 0.0625 - 2 x 0.015625 = 0.15625 of the way, or
  // 1.5625 of 10. At t = 0.5 the formula gives exactly half.
  expectNear(line->positions()[1], {0, 0, 1.5625f}, "second");
  expectNear(line->positions()[2], {0, 0, 5}, "middle");
}

TEST_F(CurveLineTest, RedrawsWhenItsObjectMovesAndRefusesANonPositiveDistance) {
  farshot::Olo_BezierCurveLineRender& render = makeLine(5);
  ASSERT_EQ(line->positionCount(), 3);
  // Doubles the length to 20, which at distance 5 means 20 / 5 + 1 = 5 vertices, but only once the
  // line is redrawn.
  curve->GetPoint(1)->transform().localPosition({0, 0, 20});
  curve->IsChange();
  world.step(0.02);
  EXPECT_EQ(line->positionCount(), 3) << "the drawer did not move: no redraw";
  render.transform().position({1, 0, 0});
  world.step(0.02);
  EXPECT_EQ(line->positionCount(), 5);

  // Capturing has to start before makeLine, because the refused distance is already met while the
  // line is set up.
  eng::LogCapture cap;
  farshot::Olo_BezierCurveLineRender& bad = makeLine(0);
  EXPECT_EQ(line->positionCount(), 0);
  // Moving the drawer asks for another redraw, which must not log the same error again.
  bad.transform().position({2, 0, 0});
  world.step(0.02);
  EXPECT_EQ(cap.errors().size(), 1u) << "one line, not one per redraw";
  EXPECT_TRUE(cap.containsError("pointDistance"));
}

}  // namespace
