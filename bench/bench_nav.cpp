// Navigation timings, printed in one run; nothing here passes or fails.
//   bench_nav [CACHE_DIR]   CACHE_DIR: where the cache file goes (default: a temp folder).
// A hunt level builds (or loads) its mesh once at start, then steps the animals every
// frame. This measures a 256 x 256 quad terrain with 20 rocks: the Recast build, the
// cached load that replaces it on the next start, and crowd updates for 20, 50 and
// 200 wandering agents.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh_cache.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

constexpr int kGrid = 256;

float height(float x, float z) {
  return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.5f * std::sin(x * 0.13f + z * 0.09f);
}

eng::NavGeometry terrain() {
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> idx;
  for (int z = 0; z <= kGrid; ++z)
    for (int x = 0; x <= kGrid; ++x) v.push_back({float(x), height(float(x), float(z)), float(z)});
  for (int z = 0; z < kGrid; ++z)
    for (int x = 0; x < kGrid; ++x) {
      const std::uint32_t a = z * (kGrid + 1) + x, b = a + 1, c = a + kGrid + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, d, a, d, b});
    }
  eng::NavGeometry g;
  g.addTriangles(v, idx);
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> pos(20.0f, kGrid - 20.0f), size(2.0f, 8.0f);
  for (int i = 0; i < 20; ++i) {
    const float x = pos(rng), z = pos(rng);
    g.addBox(glm::translate(glm::mat4(1.0f), {x, height(x, z) + 1.5f, z}), {size(rng), 3.0f, size(rng)});
  }
  return g;
}

double crowdMicrosPerFrame(const eng::NavMesh& mesh, int agents, int frames) {
  eng::NavCrowd crowd(mesh, agents);
  std::mt19937 rng(agents);
  std::uniform_real_distribution<float> pos(5.0f, kGrid - 5.0f);
  auto randomPoint = [&] {
    const float x = pos(rng), z = pos(rng);
    return glm::vec3(x, height(x, z), z);
  };
  std::vector<eng::AgentId> ids;
  for (int i = 0; i < agents; ++i) {
    const eng::AgentId id = crowd.addAgent(randomPoint());
    crowd.setDestination(id, randomPoint());
    ids.push_back(id);
  }
  const float dt = 1.0f / 30.0f;
  for (int f = 0; f < 30; ++f) crowd.update(dt);  // paths found, agents under way
  double total = 0.0;
  for (int f = 0; f < frames; ++f) {
    const auto t0 = Clock::now();
    // What the animal components do each frame: read the distance, re-aim on arrival.
    for (eng::AgentId id : ids)
      if (crowd.remainingDistance(id) <= crowd.stoppingDistance(id) + 0.1f)
        crowd.setDestination(id, randomPoint());
    crowd.update(dt);
    total += msSince(t0) * 1000.0;
  }
  return total / frames;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = argc > 1
                           ? fs::path(argv[1])
                           : fs::temp_directory_path() / ("farshot_bench_nav_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const eng::NavGeometry geometry = terrain();
  const eng::NavMeshBuildSettings settings;
  std::printf("terrain: %d x %d quads, 20 rocks, %zu triangles; cell %.2f x %.2f\n\n", kGrid, kGrid,
              geometry.triangleCount(), settings.cellSize, settings.cellHeight);

  auto t0 = Clock::now();
  const eng::NavMesh built = eng::NavMesh::build(geometry, settings);
  const double buildMs = msSince(t0);
  std::printf("build (Recast + Detour):       %9.1f ms  (%d polygons)\n", buildMs, built.polygonCount());

  eng::NavMeshCache cache(dir);
  cache.load(geometry, settings);  // writes the file
  t0 = Clock::now();
  const eng::NavMesh loaded = cache.load(geometry, settings);
  const double loadMs = msSince(t0);
  std::printf("cached load (hash + read):     %9.1f ms  (cached: %s, build / load %.0fx)\n", loadMs,
              cache.lastLoadWasCached() ? "yes" : "NO", buildMs / loadMs);
  t0 = Clock::now();
  const std::uint64_t key = eng::NavMeshCache::key(geometry, settings);
  std::printf("  of which the cache key:      %9.1f ms  (key %016llx)\n\n", msSince(t0),
              static_cast<unsigned long long>(key));

  std::printf("crowd update per frame (1/30 s steps, 300 frames):\n");
  double at20 = 0.0, at200 = 0.0;
  for (int n : {20, 50, 200}) {
    const double us = crowdMicrosPerFrame(loaded, n, 300);
    std::printf("  %4d agents: %9.1f us/frame  (%.2f us per agent)\n", n, us, us / n);
    if (n == 20) at20 = us;
    if (n == 200) at200 = us;
  }
  std::printf("  ratio 200 / 20 agents: %.2f (10x the agents)\n", at200 / at20);
  fs::remove_all(dir);
  return 0;
}
