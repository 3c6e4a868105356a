#pragma once
// Private to src/engine/nav: the navigation of one World (PerWorld): the scene's mesh, the
// crowd that walks it and the agent components in it. The mesh is built for the running
// scene at its load (the SceneLoaded hook) or at the first query or agent, whichever comes
// first, and again at the next need after a source was enabled, disabled or edited. A build
// goes through a small in-memory cache and the on-disk NavMeshCache, both keyed by a hash of
// the gathered geometry and the settings, so loading a scene again does not run Recast.
// The AfterUpdate hook steps the crowd with the game clock and moves the agents' objects.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_build_settings.h"
#include "engine/nav/navigation.h"

namespace eng {

class NavGeometry;
class NavMeshAgent;
class NavMeshSource;
class Scene;
class World;

// The on-disk cache folder (empty: none) and the in-run cache, shared by every world.
std::filesystem::path& navCacheDirectory();
void clearNavMemoryCache();

class NavScene {
 public:
  explicit NavScene(World& world) : world_(world) {}
  void install(World& world, const std::shared_ptr<NavScene>& self);

  static std::shared_ptr<NavScene> current();
  static std::shared_ptr<NavScene> existing();

  // The running scene's mesh, built first if it is missing or stale.
  const NavMesh& mesh();
  void ensureBuilt();
  void rebuild();
  const NavBuildInfo& lastBuild() const { return info_; }

  void sourceChanged(const NavMeshSource& source, bool enabled);
  void sourceEdited(const NavMeshSource& source);
  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  NavCrowd* crowd() { return crowd_.get(); }
  // One frame of the crowd: teleports, steering, then positions and facings written back.
  void step(float dt);

 private:
  bool stale() const;
  void attach(NavMeshAgent& agent);
  bool included(const NavMeshSource& source) const;
  NavMesh obtain(const NavGeometry& geometry, const NavMeshBuildSettings& settings, std::uint64_t key,
                 NavBuildSource& from);

  World& world_;
  NavMesh mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  const Scene* builtFor_ = nullptr;
  bool dirty_ = true;
  bool building_ = false;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sources_;  // handles of the sources built from
  std::vector<NavMeshAgent*> agents_;                             // enabled agents, in joining order
  NavBuildInfo info_;
};

}  // namespace eng
