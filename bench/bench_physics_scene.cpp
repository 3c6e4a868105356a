// What the collider components add to a ray cast, printed in one run; nothing passes or fails.
//   bench_physics_scene
// Physics::raycastAll checks every enabled collider's world matrix and layer before it casts
// (so a target moved this frame is hit where it is). This measures that check against the
// cast itself: the same colliders as scene objects (half of them children of a moving parent,
// as animals' hit zones are) against a bare PhysicsWorld holding the same shapes, for 100, 500
// and 2000 colliders, with nothing moving and with 50 objects moving every frame; and the shot's
// own path (castShotRay, which every aimed frame runs) against Bullet's bare rayTest with its
// all-hits callback on the same world, the baseline a cast through the components should stay
// within 1.5x of.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "shooter/shot_ray.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Ray {
  glm::vec3 origin, dir;
};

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

struct Level {
  std::vector<eng::SceneObject*> parents;  // each carries two children with colliders
  eng::PhysicsWorld bare;                  // the same shapes, placed once
};

// n colliders over a 400 x 40 x 400 level: n / 2 parents, each with a box and a sphere child.
Level populate(eng::World& world, int n, std::mt19937& rng) {
  std::uniform_real_distribution<float> x(-200.0f, 200.0f), y(0.0f, 40.0f), u(0.5f, 3.0f);
  Level level;
  for (int i = 0; i < n / 2; ++i) {
    eng::SceneObject& p = world.createObject("P");
    p.transform().position({x(rng), y(rng), x(rng)});
    p.transform().localEulerAngles({0, 360.0f * u(rng), 0});
    eng::SceneObject& b = world.createObject("Box", &p.transform());
    b.transform().localPosition({0, 1, 0});
    const glm::vec3 size(u(rng), u(rng), u(rng));
    b.addComponent<eng::BoxCollider>().size(size);
    eng::SceneObject& s = world.createObject("Head", &p.transform());
    s.transform().localPosition({0, 3, 0.5f});
    const float r = 0.5f * u(rng);
    s.addComponent<eng::SphereCollider>().radius(r);
    level.bare.add(eng::ColliderDesc::box(size), b.transform().localToWorldMatrix());
    level.bare.add(eng::ColliderDesc::sphere(r), s.transform().localToWorldMatrix());
    level.parents.push_back(&p);
  }
  return level;
}

template <class F>
double microsPerFrame(int frames, int rounds, F&& frame) {
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) frame(f);
    best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames);
  }
  return best;
}

}  // namespace

int main() {
  std::mt19937 rng(12345);
  const std::vector<Ray> rs = rays(2000, rng);
  const int frames = static_cast<int>(rs.size());
  std::printf("one raycastAll per frame, %d frames per round, best of 5 rounds (us per frame)\n\n", frames);
  std::printf("%10s %12s %12s %12s %10s %12s %12s %14s %10s\n", "colliders", "bullet ray", "bare world",
              "components", "comp/bull", "shot path", "shot/bull", "50 movers", "mov/bare");
  std::vector<eng::RaycastHit> bareHits;
  std::vector<eng::PhysicsHit> hits;
  for (int n : {100, 500, 2000}) {
    eng::World world;
    std::mt19937 placeRng(777);
    Level level = populate(world, n, placeRng);
    const double bare = microsPerFrame(frames, 5, [&](int f) {
      const Ray& r = rs[static_cast<std::size_t>(f)];
      level.bare.raycastAll(r.origin, r.dir, eng::Physics::kUnlimited, eng::kDefaultRaycastMask, bareHits);
    });
    volatile std::size_t sink = 0;
    const double bullet = microsPerFrame(frames, 5, [&](int f) {
      const Ray& r = rs[static_cast<std::size_t>(f)];
      sink = sink + level.bare.bulletRayTestBaseline(r.origin, r.dir, eng::Physics::kUnlimited,
                                                     eng::kDefaultRaycastMask);
    });
    const double shot = microsPerFrame(frames, 5, [&](int f) {
      const Ray& r = rs[static_cast<std::size_t>(f)];
      sink = sink + farshot::castShotRay(r.origin, r.dir).size();
    });
    const double still = microsPerFrame(frames, 5, [&](int f) {
      const Ray& r = rs[static_cast<std::size_t>(f)];
      eng::Physics::raycastAll(r.origin, r.dir, eng::Physics::kUnlimited, eng::kDefaultRaycastMask, hits);
    });
    const std::size_t movers = std::min<std::size_t>(50, level.parents.size());
    const double moving = microsPerFrame(frames, 5, [&](int f) {
      for (std::size_t i = 0; i < movers; ++i) {
        const float t = 0.01f * float(f) + float(i);
        level.parents[i]->transform().position(
            {150.0f * std::sin(t * 0.3f), 1.0f, 150.0f * std::cos(t * 0.2f)});
      }
      const Ray& r = rs[static_cast<std::size_t>(f)];
      eng::Physics::raycastAll(r.origin, r.dir, eng::Physics::kUnlimited, eng::kDefaultRaycastMask, hits);
    });
    std::printf("%10d %12.3f %12.3f %12.3f %10.2f %12.3f %12.2f %14.3f %10.2f\n", n, bullet, bare, still,
                still / bullet, shot, shot / bullet, moving, moving / bare);
  }
  std::printf("\ncomp/bull: Physics::raycastAll against Bullet's own rayTest on the same shapes; shot path:\n"
              "castShotRay, the aimed shot's cast with its target lookup; mov/bare: with 50 parents moved\n"
              "before each cast, so each query brings them up to date first\n");
  return 0;
}
