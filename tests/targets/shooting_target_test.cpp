// Ring targets: scoring by distance from the centre, points inside a ring for the
// computer's aim, and what a bullet's arrival does (hole, sound, effect, events in order).
#include "targets/shooting_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip_cache.h"
#include "engine/core/random.h"
#include "kit/audio/olo_audio_manager.h"
#include "targets/round_target_renderer.h"
#include "targets_fixture.h"

namespace farshot {
namespace {

using Type = ShootingTarget::ShootingTargetType;

// Builds a ring target in a live world and checks what it answers and what it does when hit. The
// scoring tests ask GetRing, GetRingData and GetRingPosition directly, with no collider or ray
// involved. The hit tests call BulletHit and then look at the hole, the sound, the effect copy and
// the events raised. Sounds are read back through the audio manager's shared list, which the
// fixture empties before the test starts.
class ShootingTargetTest : public testing::TargetsTest {
 protected:
  // Five rings of width 0.2 worth 12 (the X ring), 10, 8, 6, 4 on a face of radius 1,
  // placed off the origin, turned and scaled: scoring is by world distance alone.
  ShootingTarget& ringTarget(const glm::vec3& at = {3, 2, 10}) {
    eng::SceneObject& o = world().createObject("Target");
    o.transform().position(at);
    o.transform().eulerAngles(glm::vec3(0, 180, 0));
    o.transform().localScale(glm::vec3(2, 2, 2));
    ShootingTarget& t = o.addComponent<ShootingTarget>();
    // List order is band order from the centre outwards: index 0 covers distances 0 to 0.2 and
    // index 2, worth 8, covers 0.4 to 0.6. Tests that work with band indices rely on this order.
    for (int value : {12, 10, 8, 6, 4})
      t.ringDatas.push_back({eng::Color::white(), eng::Color::black(), value, true});
    return t;
  }
  // Borrowed pointer to the last entry of the manager's list, or null when the list is empty, so
  // tests assert on it before reading the clip.
  Olo_AudioObject* lastSound() {
    auto& list = Olo_AudioManager::playAudios;
    return list.empty() ? nullptr : list.back().get();
  }
};

TEST_F(ShootingTargetTest, RingScoresByTheBandTheHitDistanceFallsIn) {
  struct Case {
    glm::vec3 offset;
    int ring;
    bool boundary = false;  // exact only where the centre adds no rounding
  };
  const Case cases[] = {
      {{0, 0, 0}, 12},           // dead centre: the X ring
      {{0.1999f, 0, 0}, 12},     // just inside the X ring
      {{0.2f, 0, 0}, 10, true},  // a boundary belongs to the outer band
      {{0.25f, 0, 0}, 10},       // 0.2 <= 0.25 < 0.4
      {{0, -0.4f, 0}, 8, true}, {{0, 0.5f, 0}, 8},       {{-0.7f, 0, 0}, 6},
      {{0.99f, 0, 0}, 4},       {{1.0f, 0, 0}, 0, true},  // on the outer edge: outside the face
      {{3, 4, 0}, 0},                                     // far off
      {{0, 0, 0.3f}, 10},                                 // depth counts too: the distance is straight-line
  };
  // At the origin the boundaries are exact; off it, turned and scaled, the same table holds.
  for (const glm::vec3 at : {glm::vec3(0), glm::vec3(3, 2, 10)}) {
    ShootingTarget& t = ringTarget(at);
    for (const Case& k : cases) {
      // At x = 3 the sum 3 + 0.2f is rounded, so the distance taken back from it may land on
      // either side of 0.2f and score 12 or 10.
      if (k.boundary && at != glm::vec3(0)) continue;
      // The target is scaled by 2, so this also catches scoring done in local space: an offset of
      // 0.25 would shrink to 0.125 and score 12 instead of 10.
      EXPECT_EQ(t.GetRing(at + k.offset), k.ring)
          << "at " << at.x << " offset " << k.offset.x << "," << k.offset.y << "," << k.offset.z;
    }
  }
}

TEST_F(ShootingTargetTest, MeshScoresItsPointsOrgansNothingAndAFaceWithoutRingsNothing) {
  ShootingTarget& t = ringTarget();
  // 50 units away is far outside a face of radius 1, so a score there cannot come from a band.
  const glm::vec3 far = t.transform().position() + glm::vec3(50, 0, 0);
  t.targetType = Type::Mesh;
  t.score = 7;
  EXPECT_EQ(t.GetRing(far), 7);
  EXPECT_EQ(t.GetRing(t.transform().position()), 7);
  t.targetType = Type::Organs;
  EXPECT_EQ(t.GetRing(t.transform().position()), 0);
  t.targetType = Type::Ring;
  t.targetRadius = 0;  // no band has any width: nothing scores, nothing divides by zero
  EXPECT_EQ(t.GetRing(t.transform().position()), 0);
  EXPECT_EQ(t.GetRing(far), 0);
  // The radius is restored so that the next zero comes from the empty list alone.
  t.targetRadius = 1;
  t.ringDatas.clear();
  EXPECT_EQ(t.GetRing(t.transform().position()), 0);
  EXPECT_EQ(t.GetRingData(0), nullptr);
}

TEST_F(ShootingTargetTest, RingDataLookupStopsAtTheListEnd) {
  ShootingTarget& t = ringTarget();
  ASSERT_EQ(t.ringCount(), 5);
  ASSERT_NE(t.GetRingData(4), nullptr);
  // The values run 12, 10, 8, 6, 4, so the last valid index, 4, happens to hold the value 4 as
  // well.
  EXPECT_EQ(t.GetRingData(4)->ring, 4);
  EXPECT_EQ(t.GetRingData(t.ringCount()), nullptr);
  EXPECT_EQ(t.GetRingData(-1), nullptr);
}

TEST_F(ShootingTargetTest, RingPositionLiesInsideTheInnermostBandOfThatValue) {
  // A fixed seed repeats the same points on each run, so a failure can be reproduced.
  eng::Random::seed(11);
  ShootingTarget& t = ringTarget();
  // The values are now 12, 10, 8, 10, 4. A search from the outside would pick index 3 and give
  // distances of 0.6 to 0.8, past the 0.4 allowed for index 1. No band is worth 6 any more, so 6
  // is not in the table.
  t.ringDatas[3].ring = 10;  // two bands worth 10: the inner one (index 1) is always chosen
  const glm::vec3 c = t.transform().position();
  struct Case {
    int ring;
    int index;
  };
  for (const Case k : {Case{12, 0}, Case{10, 1}, Case{8, 2}, Case{4, 4}}) {
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 p = t.GetRingPosition(k.ring);
      const float d = glm::distance(p, c);
      // For ring 8 at index 2 the distance must lie between 0.4 and 0.6. The small margin absorbs
      // the rounding of adding the offset to a centre away from the origin.
      EXPECT_GE(d, 0.2f * static_cast<float>(k.index) - 1e-5f) << k.ring;
      EXPECT_LE(d, 0.2f * static_cast<float>(k.index + 1) + 1e-5f) << k.ring;
      EXPECT_FLOAT_EQ(p.z, c.z) << "the point lies in the world x-y plane";
      EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
    }
  }
  // The zero vector is the answer when no band matches. The target stands at (3, 2, 10), so zero
  // cannot be mistaken for a point on its face.
  EXPECT_EQ(t.GetRingPosition(9), glm::vec3(0)) << "no band is worth 9";
  t.ringDatas.clear();
  EXPECT_EQ(t.GetRingPosition(12), glm::vec3(0));
}

TEST_F(ShootingTargetTest, BulletHitLeavesAHoleOnTheFacePlaysTheHitAndRaisesBothEventsInOrder) {
  // Both originals hang under the inactive "Templates" root, so the later lookup of "/Spark" can
  // only find the copy made by the hit.
  eng::SceneObject& hole = makeTemplate("Hole");
  eng::SceneObject& effect = makeTemplate("Spark");
  ShootingTarget& t = ringTarget();
  t.bulletHoles = eng::TemplateRef(&hole);
  t.m_hitEffect = eng::TemplateRef(&effect);
  t.hitAudio.audioClip = eng::loadAudioClip("Sound/RingHit");
  t.destroyAudio.audioClip = eng::loadAudioClip("Sound/TargetFall");
  // Without this check two missing clips would both be null, and the sound comparison below would
  // prove nothing.
  ASSERT_TRUE(t.hitAudio.audioClip && t.destroyAudio.audioClip);
  std::vector<std::string> order;
  t.m_onHit.add([&] { order.push_back("onHit"); });
  t.onHited.add([&](ShootingTarget* hit) {
    EXPECT_EQ(hit, &t);
    order.push_back("onHited");
  });

  // Off the centre, so a hole or effect placed at the target's own position would be noticed.
  const glm::vec3 at = t.transform().position() + glm::vec3(0.3f, -0.1f, 0);
  t.BulletHit(at);
  EXPECT_EQ(order, (std::vector<std::string>{"onHit", "onHited"}));
  ASSERT_EQ(t.transform().childCount(), 1u);
  const eng::Transform& h = *t.transform().child(0);
  EXPECT_EQ(h.sceneObject().name(), "Hole");
  const glm::vec3 hp = h.position();
  EXPECT_NEAR(hp.x, at.x, 1e-4f);
  EXPECT_NEAR(hp.y, at.y, 1e-4f);
  // The offset runs along world z at its full size, although the target is turned by 180 degrees
  // and scaled by 2.
  EXPECT_NEAR(hp.z, at.z - ShootingTarget::kBulletHoleOffset, 1e-4f);
  const glm::vec3 e = h.eulerAngles();
  // The remainder folds whole turns away: an angle of 359.9999 becomes -0.0001 and counts as no
  // turn.
  EXPECT_NEAR(glm::length(glm::vec3(std::remainder(e.x, 360.f), std::remainder(e.y, 360.f),
                                    std::remainder(e.z, 360.f))),
              0, 1e-3f)
      << "the hole faces the world, whatever the target's turn";
  ASSERT_NE(lastSound(), nullptr);
  EXPECT_EQ(lastSound()->audioClip, t.hitAudio.audioClip);
  EXPECT_TRUE(t.sceneObject().activeSelf());

  // The effect lives 1.3 s at the hit point, then goes.
  eng::SceneObject* spark = world().find("/Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_NEAR(glm::distance(spark->transform().position(), at), 0, 1e-5f);
  // The reference turns false once the object is destroyed, where the plain pointer would be left
  // dangling.
  eng::Ref<eng::SceneObject> sparkRef(spark);
  // The checks at 1.2 s and 1.4 s bracket the 1.3 s lifetime, leaving two frames of 0.05 s on
  // either side.
  stepFor(1.2);
  EXPECT_TRUE(sparkRef);
  stepFor(0.2);
  EXPECT_FALSE(sparkRef);

  t.BulletHit(at);
  EXPECT_EQ(t.transform().childCount(), 2u) << "each hit adds a hole";
}

TEST_F(ShootingTargetTest, ADestroyOnHitTargetIsGoneBeforeItsListenersHearAndSoundsItsDestruction) {
  ShootingTarget& t = ringTarget();
  t.isHitDestroy = true;
  t.hitAudio.audioClip = eng::loadAudioClip("Sound/RingHit");
  // Both clips are set, so the last sound shows which of the two the target chose.
  t.destroyAudio.audioClip = eng::loadAudioClip("Sound/TargetFall");
  // The expectation inside the listener would pass unnoticed if the listener were not called; the
  // flag rules that out.
  bool heard = false;
  t.onHited.add([&](ShootingTarget* hit) {
    heard = true;
    EXPECT_FALSE(hit->sceneObject().activeSelf()) << "listeners run after the target is gone";
  });
  t.BulletHit(t.transform().position());
  EXPECT_TRUE(heard);
  EXPECT_FALSE(t.sceneObject().activeSelf());
  ASSERT_NE(lastSound(), nullptr);
  EXPECT_EQ(lastSound()->audioClip, t.destroyAudio.audioClip);
}

TEST_F(ShootingTargetTest, BulletHitWithoutOptionalPartsOnlyRaisesTheEvents) {
  ShootingTarget& t = ringTarget();
  int hits = 0;
  t.onHited.add([&](ShootingTarget*) { ++hits; });
  t.BulletHit(t.transform().position());
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(t.transform().childCount(), 0u);
  // Either outcome is accepted: no entry in the list, or one that is not playing.
  EXPECT_TRUE(Olo_AudioManager::playAudios.empty() || !lastSound()->isPlaying());
}

TEST_F(ShootingTargetTest, AddRoundTargetRendererMakesOneAlignedFaceAndRemoveTakesItAtOnce) {
  ShootingTarget& t = ringTarget();
  t.AddRoundTargetRenderer();
  RoundTargetRenderer* face = t.roundTargetRenderer();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->sceneObject().name(), "RoundTargetRenderer");
  EXPECT_EQ(face->transform().parent(), &t.transform());
  // With no offset and unit scale the face takes its place and size from the target alone.
  EXPECT_EQ(face->transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(face->transform().localScale(), glm::vec3(1));
  EXPECT_EQ(face->shootingTarget.get(), &t);
  ASSERT_TRUE(face->mesh());
  EXPECT_GT(face->mesh()->vertexCount(), 0u);
  t.AddRoundTargetRenderer();
  EXPECT_EQ(t.transform().childCount(), 1u) << "a second call finds the first";

  // Taken before the removal, because the face pointer must not be read afterwards.
  eng::Ref<eng::SceneObject> faceObject(&face->sceneObject());
  t.RemoveTargetRenderer();
  EXPECT_FALSE(faceObject) << "destroyed at once, not at the end of the frame";
  EXPECT_EQ(t.roundTargetRenderer(), nullptr);

  // A renderer already on a child is adopted as it is, without a rebuild.
  ShootingTarget& other = ringTarget({0, 0, 5});
  RoundTargetRenderer& existing = other.sceneObject().createChild("Face").addComponent<RoundTargetRenderer>();
  other.AddRoundTargetRenderer();
  EXPECT_EQ(other.roundTargetRenderer(), &existing);
  // The renderer was added without a mesh, so a mesh here would mean that it had been rebuilt.
  EXPECT_FALSE(existing.mesh());
}

}  // namespace
}  // namespace farshot
