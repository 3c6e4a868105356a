// The collider components and Physics' ray casts on live scene objects: placement (scale,
// rotation, parents), movement within a frame, enabled and active state, layers and masks,
// destruction, and the world's own lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"

namespace eng {
namespace {

// Distances here stay below about 120, where neighbouring floats are under 0.00001 apart, so this
// leaves room for rounding over several steps.
constexpr float kTol = 1e-4f;

void expectNear(glm::vec3 a, glm::vec3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CollidersTest : public ::testing::Test {
 protected:
  // The position is local: the world position for an object without a parent, and relative to the
  // parent otherwise.
  SceneObject& object(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
    SceneObject& o = world.createObject(name, parent);
    o.transform().localPosition(position);
    return o;
  }
  // The default size of 2 means a half extent of 1, so a ray along +z enters a box placed at z =
  // 10 at z = 9. Many expected values below rest on this.
  BoxCollider& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(2.0f)) {
    auto& c = object(name, position).addComponent<BoxCollider>();
    c.size(size);
    return c;
  }
  // Keeps the order in which raycastAll reports its hits, so comparing the names checks the order
  // as well as the set.
  std::vector<std::string> namesAlong(glm::vec3 origin, glm::vec3 dir,
                                      std::uint32_t mask = kDefaultRaycastMask) {
    std::vector<std::string> names;
    // No length limit, so what is missing from the result was left out by mask, state or position
    // and not by distance.
    for (const auto& h : Physics::raycastAll(origin, dir, Physics::kUnlimited, mask))
      names.push_back(h.object ? h.object->name() : "<gone>");
    return names;
  }

  // Physics is called through static functions without naming a world. They work on this one while
  // it is the latest alive, as the test with a nested world shows.
  World world;
};

TEST_F(CollidersTest, RayThroughThreeBoxesAndASphereReportsFourEntriesNearestFirst) {
  // Created out of order along the ray, so the expected order can only come from sorting by
  // distance.
  box("B2", {0, 0, 20});
  box("B1", {0.5f, 0, 10});
  object("S", {0, 0, 40}).addComponent<SphereCollider>().radius(1.5f);
  box("B3", {0, 0.3f, 30}, {1, 1, 4});

  // The direction has length 3 on purpose. The distances below are still in world units, so it
  // must be normalised and not used as a scale.
  const auto hits = Physics::raycastAll({0, 0, 0}, {0, 0, 3});
  // Must stop the test when the count differs, as the loop indexes four hits.
  ASSERT_EQ(hits.size(), 4u);
  const char* names[] = {"B1", "B2", "B3", "S"};
  // Each centre less its half depth along z: 10 - 1, 20 - 1, 30 - 2 and 40 - 1.5. B3 is 4 deep,
  // hence the 2.
  const float z[] = {9, 19, 28, 38.5f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_TRUE(hits[i].object);
    EXPECT_EQ(hits[i].object->name(), names[i]);
    ASSERT_TRUE(hits[i].collider);
    EXPECT_EQ(&hits[i].collider->sceneObject(), hits[i].object.get());
    expectNear(hits[i].point, {0, 0, z[i]});
    EXPECT_NEAR(hits[i].distance, z[i], kTol);
    expectNear(hits[i].normal, {0, 0, -1});
  }
  // Only the entry point has to lie within the length: B2 is entered at 19 and counts, though its
  // far side is at 21. B3 starts at 28.
  const auto limited = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 20.0f);
  EXPECT_EQ(limited.size(), 2u) << "a ray of length 20 reaches the first two";
  const auto nearest = Physics::raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->object->name(), "B1");
}

// One collider placed by its object (and parents), and where a ray must enter it.
struct PlacementCase {
  const char* name;
  // Receives the world of the test that runs the case, so no objects exist while the table itself
  // is being set up.
  std::function<void(World&)> build;
  glm::vec3 origin, dir;
  std::optional<glm::vec3> entry;  // none: the ray must miss
};

// googletest makes a new fixture object for each parameter, so every case starts in an empty
// world.
class ColliderPlacement : public ::testing::TestWithParam<PlacementCase> {
 protected:
  World world;
};

// Sets local values, so under a parent the final place, turn and size also depend on the parent.
SceneObject& placed(World& w, glm::vec3 pos, glm::vec3 euler = glm::vec3(0), glm::vec3 scale = glm::vec3(1),
                    Transform* parent = nullptr) {
  SceneObject& o = w.createObject("Target", parent);
  o.transform().localPosition(pos);
  o.transform().localEulerAngles(euler);
  o.transform().localScale(scale);
  return o;
}

// Four by four around the origin, so it covers -2..2 on x and z. A ray at (1, 1) meets it; one at
// (3.5, 3.5) does so only once it is scaled up.
MeshAsset planeMesh() { return MeshAsset::generate("plane", {{"size", {4, 4}}}); }

const PlacementCase kPlacements[] = {
    {"BoxStretchedAlongX",
     [](World& w) {
       // The default box is 1 wide: half of that times the scale of 4 puts its face at x = -2.
       placed(w, {0, 0, 10}, {}, {4, 1, 1}).addComponent<BoxCollider>();
     },
     {-10, 0, 10},
     {1, 0, 0},
     glm::vec3(-2, 0, 10)},
    {"BoxTurned45",
     [](World& w) {
       // Turned by 45 degrees the box points an edge at the ray, and half its diagonal is sqrt(2),
       // so the entry is at about z = 8.59 and not 9.
       placed(w, {0, 0, 10}, {0, 45, 0}).addComponent<BoxCollider>().size({2, 2, 2});
     },
     {0, 0, 0},
     {0, 0, 1},
     glm::vec3(0, 0, 10 - std::sqrt(2.0f))},
    {"BoxCenterTurnedWithObject",
     [](World& w) {
       // The half turn carries the centre offset from +z to -z: the box sits at z = 9 and is
       // entered half a unit earlier. Without the turn it would be 10.5.
       placed(w, {0, 0, 10}, {0, 180, 0}).addComponent<BoxCollider>().center({0, 0, 1});
     },
     {0, 0, 0},
     {0, 0, 1},
     glm::vec3(0, 0, 8.5f)},
    {"BoxUnderScaledParent",
     [](World& w) {
       SceneObject& parent = placed(w, {0, 0, 0}, {}, {2, 2, 2});
       // The parent's scale acts on both place and size: the centre moves from z = 5 to 10 and the
       // half extent grows from 0.5 to 1.
       placed(w, {0, 0, 5}, {}, {1, 1, 1}, &parent.transform()).addComponent<BoxCollider>();
     },
     {0, 0, 0},
     {0, 0, 1},
     glm::vec3(0, 0, 9)},
    {"SphereTakesLargestScale",
     [](World& w) {
       // A sphere cannot be stretched along one axis, so the largest scale, here y, applies to the
       // whole radius: 0.5 * 3 = 1.5. The ray along z meets the bigger sphere although the z scale
       // is 1.
       placed(w, {0, 0, 10}, {}, {1, 3, 1}).addComponent<SphereCollider>();
     },
     {0, 0, 0},
     {0, 0, 1},
     glm::vec3(0, 0, 8.5f)},
    {"CapsuleAlongX",
     [](World& w) {
       auto& c = placed(w, {0, 0, 10}).addComponent<CapsuleCollider>();
       // The height includes the round caps, so 4 reaches 2 to either side of the centre.
       c.height(4);
       c.direction(CapsuleDirection::X);
     },
     {-10, 0, 10},
     {1, 0, 0},
     glm::vec3(-2, 0, 10)},
    {"CapsuleAlongXScaledAlongX",
     [](World& w) {
       // The scale along the capsule's own axis stretches its height: 4 * 2 / 2 = 4 from the
       // centre.
       auto& c = placed(w, {0, 0, 10}, {}, {2, 1, 1}).addComponent<CapsuleCollider>();
       c.height(4);
       c.direction(CapsuleDirection::X);
     },
     {-10, 0, 10},
     {1, 0, 0},
     glm::vec3(-4, 0, 10)},
    {"CapsuleAlongXIsThinAcross",
     [](World& w) {
       // Across its axis only the radius counts, so a ray from above enters at y = 0.5.
       auto& c = placed(w, {0, 0, 10}).addComponent<CapsuleCollider>();
       c.height(4);
       c.direction(CapsuleDirection::X);
     },
     {0, 10, 10},
     {0, -1, 0},
     glm::vec3(0, 0.5f, 10)},
    {"CapsuleAlongZWithCenter",
     [](World& w) {
       auto& c = placed(w, {0, 0, 10}).addComponent<CapsuleCollider>();
       c.direction(CapsuleDirection::Z);
       // Moves the middle to z = 11. With the default height of 2 the near tip is at z = 10.
       c.center({0, 0, 1});
     },
     {0, 0, 0},
     {0, 0, 1},
     glm::vec3(0, 0, 10)},
    {"MeshPlaneFromAbove",
     [](World& w) {
       placed(w, {0, 0, 0}).addComponent<MeshCollider>().mesh(planeMesh());
     },
     {1, 10, 1},
     {0, -1, 0},
     glm::vec3(1, 0, 1)},
    {"MeshPlaneScaledCoversMore",
     [](World& w) {
       // Scaled by 2 the plane reaches 4 units from its centre and covers 3.5. The next case is
       // the same ray without the scale, where the plane ends at 2.
       placed(w, {0, 0, 0}, {}, {2, 1, 2}).addComponent<MeshCollider>().mesh(planeMesh());
     },
     {3.5f, 10, 3.5f},
     {0, -1, 0},
     glm::vec3(3.5f, 0, 3.5f)},
    {"MeshPlaneUnscaledMissesThere",
     [](World& w) {
       placed(w, {0, 0, 0}).addComponent<MeshCollider>().mesh(planeMesh());
     },
     {3.5f, 10, 3.5f},
     {0, -1, 0},
     std::nullopt},
    {"MeshPlaneHitFromBelow",
     [](World& w) {
       // Both sides of a triangle count, so the plane is hit from below just as from above.
       placed(w, {0, 0, 0}).addComponent<MeshCollider>().mesh(planeMesh());
     },
     {1, -10, 1},
     {0, 1, 0},
     glm::vec3(1, 0, 1)},
};

TEST_P(ColliderPlacement, RayEntersWhereTheObjectPutsTheShape) {
  const PlacementCase& c = GetParam();
  c.build(world);
  const auto hits = Physics::raycastAll(c.origin, c.dir);
  if (!c.entry) {
    EXPECT_TRUE(hits.empty());
    return;
  }
  // Exactly one: the far side of a shape is not a second hit.
  ASSERT_EQ(hits.size(), 1u);
  expectNear(hits[0].point, *c.entry);
  EXPECT_NEAR(hits[0].distance, glm::distance(c.origin, *c.entry), kTol);
}

// These names become part of the test names, so each must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Shapes, ColliderPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollidersTest, ObjectMovedThisFrameIsHitWhereItIsNow) {
  BoxCollider& b = box("Mover", {0, 0, 10});
  // The cast before the move gives Physics the chance to remember the old placement, so a stale
  // copy would show up in the next check.
  ASSERT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}).size(), 1u);
  // No world step follows: the next cast itself has to notice the move.
  b.transform().position({5, 0, 10});
  EXPECT_TRUE(namesAlong({0, 0, 0}, {0, 0, 1}).empty()) << "the old place is empty at once";
  EXPECT_EQ(namesAlong({5, 0, 0}, {0, 0, 1}).size(), 1u);

  // A parent's move carries its child's collider, and a scale change reshapes it.
  SceneObject& parent = object("Parent", {0, 0, 0});
  object("Child", {0, 0, 30}, &parent.transform()).addComponent<SphereCollider>();
  parent.transform().position({-5, 0, 0});
  EXPECT_EQ(namesAlong({-5, 0, 0}, {0, 0, 1}), std::vector<std::string>{"Child"});
  parent.transform().localScale({4, 4, 4});
  const auto hit = Physics::raycast({-5, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The parent's scale of 4 takes the child's local z of 30 to 120 and its radius of 0.5 to 2.
  EXPECT_NEAR(hit->point.z, 118.0f, kTol) << "child at z 120, radius 2";
}

TEST_F(CollidersTest, ReparentedColliderIsHitWhereItsNewParentPutsIt) {
  SceneObject& far = object("Far", {40, 0, 0});
  SceneObject& child = object("Child", {0, 0, 10});
  child.addComponent<SphereCollider>();
  ASSERT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}), std::vector<std::string>{"Child"});
  // No local value changes: only the parent does.
  child.transform().setParent(&far.transform(), false);
  // Passing false to setParent keeps the local position, so the child jumps from (0, 0, 10) to
  // (40, 0, 10). Change detection that compared only local values would miss this.
  EXPECT_TRUE(namesAlong({0, 0, 0}, {0, 0, 1}).empty());
  EXPECT_EQ(namesAlong({40, 0, 0}, {0, 0, 1}), std::vector<std::string>{"Child"});
  // Two casts in a row with nothing moved between them agree.
  EXPECT_EQ(namesAlong({40, 0, 0}, {0, 0, 1}), std::vector<std::string>{"Child"});
}

TEST_F(CollidersTest, DisabledColliderAndInactiveObjectAreNotHit) {
  SceneObject& parent = object("Parent", {0, 0, 0});
  BoxCollider& b = box("Box", {0, 0, 10});
  // The parent sits at the origin unturned and unscaled, so the box stays at z = 10.
  b.sceneObject().transform().setParent(&parent.transform());
  ASSERT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}).size(), 1u);

  b.enabled(false);
  EXPECT_TRUE(namesAlong({0, 0, 0}, {0, 0, 1}).empty());
  b.enabled(true);
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}).size(), 1u);

  b.sceneObject().setActive(false);
  EXPECT_TRUE(namesAlong({0, 0, 0}, {0, 0, 1}).empty());
  b.sceneObject().setActive(true);
  parent.setActive(false);
  EXPECT_TRUE(namesAlong({0, 0, 0}, {0, 0, 1}).empty()) << "an inactive parent hides its children";
  // Moved while inactive: seen at the new place once active again.
  b.transform().position({0, 0, 50});
  parent.setActive(true);
  const auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The box moved to z = 50 with a half extent of 1.
  EXPECT_NEAR(hit->point.z, 49.0f, kTol);

  // A collider that starts disabled stays out of the ray casts until enabled.
  SceneObject& o = object("Later", {0, 0, 5});
  // Inactive while the collider is added and switched off, so the collider has not been live at
  // any time when the object becomes active.
  o.setActive(false);
  auto& later = o.addComponent<BoxCollider>();
  later.enabled(false);
  o.setActive(true);
  // "Later" stands in front of the box, so it would be the nearest hit if it had slipped in; the
  // next cast proves that once it is enabled.
  EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->object->name(), "Box");
  later.enabled(true);
  EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->object->name(), "Later");
}

TEST_F(CollidersTest, LayersFollowTheObjectAndTheMaskChoosesThem) {
  box("Default", {0, 0, 10});
  BoxCollider& ignored = box("Ignored", {0, 0, 20});
  // The layer belongs to the object and not to the collider, which is why it is set through
  // sceneObject().
  ignored.sceneObject().layer(kLayerIgnoreRaycast);
  BoxCollider& water = box("Water", {0, 0, 30});
  water.sceneObject().layer(kLayerWater);

  using Names = std::vector<std::string>;
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}), (Names{"Default", "Water"}))
      << "the default mask skips layer 2";
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}, kAllLayersMask), (Names{"Default", "Ignored", "Water"}));
  // layerBit turns a layer number into a mask with that one bit, so the other two boxes drop out.
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}, layerBit(kLayerWater)), (Names{"Water"}));

  // Layers changed at run time take effect at the next cast.
  ignored.sceneObject().layer(kLayerDefault);
  // The two boxes trade roles without being disabled or moved, so a layer remembered from the
  // earlier casts would give the old names.
  water.sceneObject().layer(kLayerIgnoreRaycast);
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}), (Names{"Default", "Ignored"}));
}

TEST_F(CollidersTest, DestroyedCollidersLeaveTheRayCasts) {
  BoxCollider& a = box("A", {0, 0, 10});
  box("B", {0, 0, 20});
  // Kept past the destruction below to check what its handles say afterwards.
  auto before = Physics::raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(Physics::colliderCount(), 2u);

  world.destroy(a.sceneObject());
  // The removal is checked after a step here, while destroyNow further down has to work without
  // one.
  world.step(0.016);
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}), std::vector<std::string>{"B"});
  // A hit refers to its collider and object without keeping them alive, so stored hits must be
  // tested before use.
  EXPECT_FALSE(before[0].collider) << "a hit kept across the destruction reads absent";
  EXPECT_FALSE(before[0].object);

  // Destroys only the component, which is enough to take the shape out of the casts.
  world.destroyNow(*world.find("B")->getComponent<BoxCollider>());
  EXPECT_TRUE(namesAlong({0, 0, 0}, {0, 0, 1}).empty());
  EXPECT_EQ(Physics::colliderCount(), 0u);
}

TEST_F(CollidersTest, EqualDistancesKeepTheOrderCollidersWereEnabledIn) {
  // All three fill the same space, so their distances tie at 9 and only the order of enabling can
  // separate them. The cast is repeated below because the order must also stay the same from one
  // call to the next.
  for (const char* n : {"First", "Second", "Third"}) box(n, {0, 0, 10});
  // A mesh that the ray crosses twice counts once.
  object("Ball", {0, 0, 30}).addComponent<MeshCollider>().mesh(MeshAsset::generate("sphere"));
  using Names = std::vector<std::string>;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}), (Names{"First", "Second", "Third", "Ball"}));
}

TEST_F(CollidersTest, ShapeSettersReshapeAColliderInTheScene) {
  BoxCollider& b = box("Box", {0, 0, 10});
  b.size({6, 6, 6});
  // Half of 6 is 3, so the near face is at z = 7. The offset of 5 set next moves the middle to 15
  // and the face to 12.
  EXPECT_NEAR(Physics::raycast({0, 0, 0}, {0, 0, 1})->point.z, 7.0f, kTol);
  b.center({0, 0, 5});
  EXPECT_NEAR(Physics::raycast({0, 0, 0}, {0, 0, 1})->point.z, 12.0f, kTol);
  // Changing a shape updates the registered collider and does not leave an old one beside it.
  EXPECT_EQ(Physics::colliderCount(), 1u);
}

TEST_F(CollidersTest, MeshColliderWithoutTrianglesLogsOnceAndIsNeverHit) {
  LogCapture log;
  auto& m = object("Empty", {0, 0, 10}).addComponent<MeshCollider>();
  // Switching the object off and on enables the collider a second time, which must not log a
  // second line.
  m.sceneObject().setActive(false);
  m.sceneObject().setActive(true);
  // Given its mesh right after being added: nothing to say about that one.
  object("Given", {0, 5, 10}).addComponent<MeshCollider>().mesh(MeshAsset::generate("box"));
  EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, 0, 1}).empty());
  EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, 0, 1}).empty());
  // "Given" was also without a mesh for a moment after addComponent, so the complaint cannot come
  // from adding the component.
  EXPECT_EQ(log.errors().size(), 1u) << "once, however often it is asked";
  EXPECT_TRUE(log.containsError("/Empty"));

  // Setting the mesh on the live collider is enough; it need not be enabled again.
  m.mesh(MeshAsset::generate("box"));
  EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u) << "given a mesh, it is hit";
}

TEST_F(CollidersTest, BadRaysHitNothingAndSayWhy) {
  box("Box", {0, 0, 10});
  LogCapture log;
  EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, 0, 0}).empty());
  EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {NAN, 0, 1}).empty());
  // One for the zero direction, which cannot be normalised, and one for the NaN.
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 0.0f).empty()) << "zero length";
}

TEST_F(CollidersTest, EachWorldHasItsOwnCollidersAndAFreshOneAfterIt) {
  box("Outer", {0, 0, 10});
  {
    // From here on the static Physics calls answer for the inner world, and "Outer" is out of
    // their sight although its world still exists.
    World inner;
    EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, 0, 1}).empty()) << "a new world starts empty";
    inner.createObject("Inner").addComponent<SphereCollider>().transform().position({0, 0, 5});
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->object->name(), "Inner");
  }
  // When the inner world ends, the outer one is in charge again with its collider still
  // registered.
  EXPECT_EQ(namesAlong({0, 0, 0}, {0, 0, 1}), std::vector<std::string>{"Outer"});
  EXPECT_EQ(Physics::colliderCount(), 1u);
}

TEST_F(CollidersTest, DebugViewShowsEveryShapeThatCanBeHit) {
  box("A", {0, 0, 10});
  object("B", {0, 0, 20}).addComponent<SphereCollider>();
  // The debug view has to leave out what a ray would not hit, and a disabled collider is such a
  // shape.
  box("Off", {0, 0, 30}).enabled(false);
  std::vector<std::string> seen;
  Physics::forEachShape(
      [&](const ColliderShapeView&, Collider* c) { seen.push_back(c->sceneObject().name()); });
  // Shapes are visited in the order they were enabled.
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
  std::vector<DebugSegment> lines;
  Physics::appendDebugLines(lines);
  // At least 24 segments for each circle, so 12 + 72 = 84 lines. Finer circles would pass too.
  EXPECT_GE(lines.size(), 12u + 3u * 24u) << "12 box edges, three great circles";
}

}  // namespace
}  // namespace eng
