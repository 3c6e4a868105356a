// Ray-cast timings, printed in one run; nothing here passes or fails.
//   bench_physics
// A shot resolves one raycastAll per frame while the player aims. This measures it against
// worlds of 100, 500 and 2000 random colliders (how the cost grows with the scene), and
// against Bullet's own ray test with its stock all-hits callback over the same world and
// segment (what our exact narrow phase, sorting and hit records add or save).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <random>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Ray {
  glm::vec3 origin;
  glm::vec3 dir;
};

// Colliders scattered over a 400 x 40 x 400 level, the kinds a level mixes.
void populate(eng::PhysicsWorld& world, int count, std::mt19937& rng) {
  std::uniform_real_distribution<float> x(-200.0f, 200.0f), y(0.0f, 40.0f), u(0.0f, 1.0f), a(-3.1f, 3.1f);
  const std::vector<glm::vec3> quadV = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  const std::vector<std::uint32_t> quadI = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < count; ++i) {
    eng::ColliderDesc d;
    switch (i % 4) {
      case 0:
        d = eng::ColliderDesc::box(glm::vec3(1 + 4 * u(rng), 1 + 4 * u(rng), 1 + 4 * u(rng)));
        break;
      case 1:
        d = eng::ColliderDesc::sphere(0.5f + 2 * u(rng));
        break;
      case 2:
        d = eng::ColliderDesc::capsule(0.3f + u(rng), 1.5f + 3 * u(rng));
        break;
      default:
        d = eng::ColliderDesc::mesh(quadV, quadI);
        break;
    }
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), {x(rng), y(rng), x(rng)}) *
                                       glm::eulerAngleYXZ(a(rng), a(rng), a(rng)),
                                   glm::vec3(0.5f + 2 * u(rng), 0.5f + 2 * u(rng), 0.5f + 2 * u(rng)));
    world.add(d, m);
  }
}

// Rays from a sniper's perch at the level's edge, fanned across the level.
std::vector<Ray> rays(int count, std::mt19937& rng) {
  std::uniform_real_distribution<float> yaw(-0.6f, 0.6f), pitch(-0.15f, 0.05f);
  std::vector<Ray> out;
  for (int i = 0; i < count; ++i) {
    const float a = yaw(rng), b = pitch(rng);
    out.push_back(
        {{0.0f, 20.0f, -220.0f}, {std::sin(a) * std::cos(b), std::sin(b), std::cos(a) * std::cos(b)}});
  }
  return out;
}

template <class F>
double microsPerRay(const std::vector<Ray>& rs, int rounds, F&& cast) {
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Clock::now();
    for (const Ray& ray : rs) cast(ray);
    const double us =
        std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / double(rs.size());
    best = std::min(best, us);
  }
  return best;
}

}  // namespace

int main() {
  std::mt19937 rng(12345);
  const std::vector<Ray> rs = rays(5000, rng);
  std::printf("raycastAll: %zu rays per round, best of 5 rounds\n\n", rs.size());
  std::printf("%10s %14s %14s %12s %10s\n", "colliders", "raycastAll us", "bullet raw us", "ours/raw",
              "hits/ray");

  double first = 0.0, last = 0.0;
  for (int n : {100, 500, 2000}) {
    eng::PhysicsWorld world;
    std::mt19937 placeRng(777);
    populate(world, n, placeRng);
    std::vector<eng::RaycastHit> hits;
    std::size_t hitCount = 0, sink = 0;
    const double ours = microsPerRay(rs, 5, [&](const Ray& r) {
      world.raycastAll(r.origin, r.dir, std::numeric_limits<float>::infinity(), eng::kDefaultRaycastMask,
                       hits);
      hitCount += hits.size();
    });
    const double raw = microsPerRay(rs, 5, [&](const Ray& r) {
      sink += world.bulletRayTestBaseline(r.origin, r.dir, std::numeric_limits<float>::infinity(),
                                          eng::kDefaultRaycastMask);
    });
    std::printf("%10d %14.3f %14.3f %12.2f %10.2f\n", n, ours, raw, ours / raw,
                double(hitCount) / double(rs.size() * 5));
    if (n == 100) first = ours;
    last = ours;
    if (sink == 0xFFFFFFFF) std::puts("");
  }
  std::printf("\ncost ratio 2000 / 100 colliders: %.2f (20x the colliders)\n", last / first);

  // A hunt: 50 of the 2000 colliders (the animals' hit zones) move every frame, and the
  // aiming player casts one ray per frame.
  {
    eng::PhysicsWorld world;
    std::mt19937 placeRng(777);
    populate(world, 2000, placeRng);
    std::vector<eng::ColliderId> movers;
    for (int i = 0; i < 50; ++i)
      movers.push_back(world.add(eng::ColliderDesc::capsule(0.4f, 1.6f), glm::mat4(1.0f)));
    std::vector<eng::RaycastHit> hits;
    const int frames = 5000;
    const auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
      for (std::size_t i = 0; i < movers.size(); ++i) {
        const float t = 0.01f * float(f) + float(i);
        world.setTransform(movers[i], glm::translate(glm::mat4(1.0f), {150.0f * std::sin(t * 0.3f), 1.0f,
                                                                       150.0f * std::cos(t * 0.2f)}));
      }
      const Ray& r = rs[static_cast<std::size_t>(f) % rs.size()];
      world.raycastAll(r.origin, r.dir, std::numeric_limits<float>::infinity(), eng::kDefaultRaycastMask,
                       hits);
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
    std::printf("2000 still + 50 moving colliders: %.2f us per frame (50 moves + 1 raycastAll)\n", us);
  }
  return 0;
}
