/*
 * Answers game code's navigation questions by forwarding them to the current world's NavScene,
 * which builds its mesh on demand. The queries go through mesh(), whose shared empty mesh stands
 * in when there is no NavScene, so they need no null check.
 */
#include "engine/nav/navigation.h"

#include "engine/nav/nav_scene.h"

namespace eng {
namespace {

const NavMesh& emptyMesh() {
  static const NavMesh mesh;
  return mesh;
}

}  // namespace

const NavMesh& Navigation::mesh() {
  auto nav = NavScene::current();
  // The scene owns its state through the world's hooks, so the reference outlives `nav`.
  return nav ? nav->mesh() : emptyMesh();
}

bool Navigation::hasVertices() { return mesh().hasVertices(); }

std::optional<glm::vec3> Navigation::samplePosition(glm::vec3 point, float maxDistance,
                                                    std::uint32_t areaMask) {
  return mesh().samplePosition(point, maxDistance, areaMask);
}

std::vector<glm::vec3> Navigation::findPath(glm::vec3 from, glm::vec3 to, std::uint32_t areaMask) {
  return mesh().findPath(from, to, areaMask);
}

void Navigation::rebuild() {
  if (auto nav = NavScene::current()) nav->rebuild();
}

// Asking does not start a build; with no NavScene the answer is a default info, whose source is
// None.
NavBuildInfo Navigation::lastBuild() {
  auto nav = NavScene::existing();
  return nav ? nav->lastBuild() : NavBuildInfo{};
}

std::vector<glm::vec3> Navigation::debugTriangles() { return mesh().debugTriangles(); }

// The mesh in use stays; the folder matters at the next build that misses the memory cache.
void Navigation::cacheDirectory(std::filesystem::path dir) { navCacheDirectory() = std::move(dir); }
const std::filesystem::path& Navigation::cacheDirectory() { return navCacheDirectory(); }
void Navigation::clearMemoryCache() { clearNavMemoryCache(); }

void installNavigation() { NavScene::current(); }

}  // namespace eng
