// Particles, line strips and sprite quads: the CPU geometry behind the effect renderers.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/line_geometry.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/render_test_util.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

using test::near3;

// Shared baseline for the particle tests. Their expected counts, speeds, angles and fades are
// worked out from these numbers, so a change here means reworking them.
ParticleSettings smoke() {
  ParticleSettings s;
  s.startColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
  s.startSize = 0.5f;
  s.startSpeed = 2.0f;
  s.startLifetime = 1.0f;
  s.emissionRate = 30.0f;
  s.coneAngle = 20.0f;
  s.gravity = {0, -1, 0};
  return s;
}

// 40 steps cover two thirds of a second, less than the one second lifetime, so the burst of 5 is
// still there beside the particles emitted at 30 per second.
std::vector<Particle> run(uint64_t seed, int steps) {
  ParticleSimulation sim(smoke(), seed);
  sim.setEmitter(glm::translate(glm::mat4(1), {1, 2, 3}));
  sim.emit(5);
  sim.play();
  for (int i = 0; i < steps; ++i) sim.step(1.0f / 60.0f);
  return sim.particles();
}

TEST(ParticleSimulation, SameSeedSameParticles) {
  auto a = run(11, 40), b = run(11, 40), c = run(12, 40);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    // Compared exactly, without a tolerance: the same seed and steps must repeat the same
    // arithmetic.
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
  }
  bool differs = false;
  // The two runs may differ in length, so only the indices they share are compared, and one
  // differing velocity is enough.
  for (size_t i = 0; i < std::min(a.size(), c.size()); ++i) differs |= a[i].velocity != c[i].velocity;
  EXPECT_TRUE(differs);
}

TEST(ParticleSimulation, BurstStartsWithTheStartValuesInsideTheCone) {
  ParticleSettings s = smoke();
  s.gravity = {};
  ParticleSimulation sim(s, 3);
  sim.emit(200);
  ASSERT_EQ(sim.particles().size(), 200u);
  for (const auto& p : sim.particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    // No emitter transform is set, so the cone opens along +z; the angle from that axis may reach
    // the cone angle but not pass it.
    float angle = glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 0, 1))));
    EXPECT_LE(angle, 20.0f + 1e-3f);
    EXPECT_EQ(p.color, s.startColor);
    EXPECT_EQ(p.size, 0.5f);
  }
}

TEST(ParticleSimulation, ContinuousEmissionFollowsTheRateAndLifetimeEndsParticles) {
  ParticleSimulation sim(smoke(), 1);
  sim.play();
  for (int i = 0; i < 30; ++i) sim.step(1.0f / 60.0f);  // half a second at 30/s
  // 30 steps of 1/60 s at 30 per second make 15; one either way is allowed because the summed
  // fractions may round across a whole particle.
  EXPECT_NEAR(static_cast<int>(sim.particles().size()), 15, 1);
  sim.stop();
  // Stopping ends emission only. The particles already out live on, and the last of them needs
  // just over 60 steps to reach the end of its second.
  for (int i = 0; i < 61; ++i) sim.step(1.0f / 60.0f);  // past every lifetime
  EXPECT_TRUE(sim.particles().empty());
  EXPECT_FALSE(sim.isAlive());
}

TEST(ParticleSimulation, OneShotStopsAfterItsDurationAndCapHolds) {
  ParticleSettings s = smoke();
  s.looping = false;
  s.duration = 0.2f;
  s.emissionRate = 1000.0f;
  s.maxParticles = 50;
  ParticleSimulation sim(s, 1);
  sim.play();
  // 0.1 s at 1000 per second asks for 100 particles, and the cap leaves 50.
  sim.step(0.1f);
  EXPECT_EQ(sim.particles().size(), 50u);
  // The total is now 0.25 s, past the 0.2 s duration.
  sim.step(0.15f);
  EXPECT_FALSE(sim.isPlaying());
}

TEST(ParticleSimulation, BillboardsFaceTheCamera) {
  ParticleSimulation sim(smoke(), 5);
  // The simulation is never played, so the step ages these three without adding more. Each becomes
  // a quad of four vertices and two triangles.
  sim.emit(3);
  sim.step(0.5f);
  MeshData m;
  sim.buildBillboards({1, 0, 0}, {0, 1, 0}, m);  // camera looking along +z
  EXPECT_EQ(m.validate(), "");
  EXPECT_EQ(m.vertexCount(), 12u);
  EXPECT_EQ(m.triangleCount(), 6u);
  for (size_t t = 0; t < m.indices().size(); t += 3) {
    const auto& p = m.positions();
    glm::vec3 n =
        glm::cross(p[m.indices()[t + 1]] - p[m.indices()[t]], p[m.indices()[t + 2]] - p[m.indices()[t]]);
    EXPECT_LT(n.z, 0.0f) << "front face must point back at the camera";
  }
  EXPECT_NEAR(m.colors()[0].a, 0.5f, 1e-4f);  // half way through its life, faded half way
}

TEST(LineStrip, WidthColoursAndFacing) {
  LineStyle style;
  style.startWidth = 0.2f;
  style.endWidth = 0.6f;
  style.startColor = Color::red();
  style.endColor = Color::blue();
  // The third point is repeated, which makes a segment with no length and so no direction of its
  // own. Every point still gets two vertices, 10 in all, and the four segments two triangles each.
  std::vector<glm::vec3> pts{{0, 0, 10}, {1, 0, 10}, {2, 1, 10}, {2, 1, 10}, {4, 1, 12}};
  glm::vec3 camera(0, 0, 0);
  MeshData m;
  buildLineStrip(pts, style, camera, m);
  EXPECT_EQ(m.validate(), "");
  ASSERT_EQ(m.vertexCount(), 10u);
  EXPECT_EQ(m.triangleCount(), 8u);
  EXPECT_NEAR(glm::length(m.positions()[0] - m.positions()[1]), 0.2f, 1e-5f);
  EXPECT_NEAR(glm::length(m.positions()[8] - m.positions()[9]), 0.6f, 1e-5f);
  EXPECT_EQ(m.colors()[0], Color::red());
  EXPECT_EQ(m.colors()[9], Color::blue());
  for (size_t i = 0; i < m.vertexCount(); ++i)
    EXPECT_FALSE(std::isnan(m.positions()[i].x)) << "repeated point";
  const auto& p = m.positions();
  for (size_t t = 0; t < m.indices().size(); t += 3) {
    glm::vec3 a = p[m.indices()[t]], b = p[m.indices()[t + 1]], c = p[m.indices()[t + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    // The triangles of the zero-length segment may have no area, and then no side to face the
    // camera with.
    if (glm::length(n) < 1e-8f) continue;
    // The test uses the direction to the camera from each triangle, not a fixed axis, since the
    // strip also runs away in depth from 10 to 12.
    EXPECT_GT(glm::dot(n, camera - a), 0.0f) << "triangle " << t / 3 << " turns its back on the camera";
  }
}

TEST(LineStrip, LineRunningRightToLeftStillFacesTheCamera) {
  MeshData m;
  // Reversing the line swaps its left and right sides, so the winding would flip if the width
  // direction ignored the camera.
  buildLineStrip({{3, 0, 5}, {-3, 0, 5}}, {}, {0, 0, 0}, m);
  const auto& p = m.positions();
  glm::vec3 n = glm::cross(p[m.indices()[1]] - p[m.indices()[0]], p[m.indices()[2]] - p[m.indices()[0]]);
  EXPECT_LT(n.z, 0.0f);
  MeshData empty;
  // One point makes no segment, so the mesh stays empty.
  buildLineStrip({{1, 1, 1}}, {}, {}, empty);
  EXPECT_EQ(empty.vertexCount(), 0u);
}

TEST(Sprite, RegionNativeSizeUvsAndQuad) {
  auto tex = makeTexture(TextureData(256, 128));
  // The region starts at (64, 32) and is 32 x 64 pixels of a 256 x 128 texture: u runs from 64/256
  // to 96/256 and v from 32/128 to 96/128. At 32 pixels per unit the quad is 1 x 2 units.
  Sprite s(tex, {64, 32, 32, 64}, {0.5f, 0.0f}, 32.0f, "Flag");
  EXPECT_EQ(s.nativeSize(), glm::vec2(32, 64));
  UvRect uv = s.uvRect();
  EXPECT_FLOAT_EQ(uv.u0, 0.25f);
  EXPECT_FLOAT_EQ(uv.v0, 0.25f);
  EXPECT_FLOAT_EQ(uv.u1, 0.375f);
  EXPECT_FLOAT_EQ(uv.v1, 0.75f);
  MeshData q = s.buildQuad();
  EXPECT_TRUE(near3(q.bounds().min, {-0.5f, 0, 0}, 1e-6f));  // pivot at the bottom centre
  EXPECT_TRUE(near3(q.bounds().max, {0.5f, 2, 0}, 1e-6f));
  Sprite whole(tex);
  EXPECT_EQ(whole.nativeSize(), glm::vec2(256, 128));
  // Without a texture the sprite hands out the shared placeholder, so callers get no null here.
  Sprite none(nullptr);
  EXPECT_EQ(none.texture(), missingTexture());
}

}  // namespace
}  // namespace eng
