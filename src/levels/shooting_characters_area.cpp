/*
 * Keeps the class-wide list of areas and draws spawn or flee points from it. The static
 * GetRandomPoint filters the list by type and kind, lets one match draw a point in its box, and
 * moves that point to the nearest place on the navigation mesh.
 */
#include "levels/shooting_characters_area.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"
#include "levels/level_navigation.h"

namespace farshot {
namespace {

constexpr float kSnapDistance = 30.0f;

}  // namespace

void ShootingCharactersArea::onCreate() {
  // A repeated creation call must not list the same area twice, or it would be drawn more often
  // than the others.
  for (const eng::Ref<ShootingCharactersArea>& entry : m_shootingAreas)
    if (entry.get() == this) return;
  m_shootingAreas.emplace_back(this);
}

glm::vec3 ShootingCharactersArea::GetRandomPoint() const {
  const glm::vec3 c = transform().position();
  // Half extents: a size of 10 with a local scale of 2 gives 10, so x runs from c.x - 10 to c.x +
  // 10.
  const glm::vec3 e = size * transform().localScale() * 0.5f;
  const float x = eng::Random::range(c.x - e.x, c.x + e.x);
  const float y = eng::Random::range(c.y - e.y, c.y + e.y);
  const float z = eng::Random::range(c.z - e.z, c.z + e.z);
  return {x, y, z};
}

glm::vec3 ShootingCharactersArea::GetRandomPoint(AreaType aType, LevelCharacter::CharactersType cType) {
  std::vector<ShootingCharactersArea*> candidates;
  for (std::size_t i = 0; i < m_shootingAreas.size();) {
    ShootingCharactersArea* area = m_shootingAreas[i].get();
    if (!area) {
      // Erasing moves the next entry into slot i, so i stays where it is; advancing here would
      // skip that entry.
      m_shootingAreas.erase(m_shootingAreas.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (area->areaType == aType && area->charactersType == cType) candidates.push_back(area);
    ++i;
  }
  if (candidates.empty()) return glm::vec3(0);
  // The pick relies on the integer range leaving out its upper bound: with three candidates it
  // must be 0, 1 or 2.
  const int pick = eng::Random::range(0, static_cast<int>(candidates.size()));
  const glm::vec3 p = candidates[static_cast<std::size_t>(pick)]->GetRandomPoint();
  // Off the mesh (or no mesh): the box point itself; levels place their areas on the mesh.
  return LevelNavigation::nearestPoint(p, kSnapDistance).value_or(p);
}

FARSHOT_REGISTER(ShootingCharactersArea) {
  using A = ShootingCharactersArea::AreaType;
  eng::registerEnum<A>({{"Live", A::Live}, {"Hide", A::Hide}});
  eng::registerComponent<ShootingCharactersArea>("ShootingCharactersArea")
      .field("areaType", &ShootingCharactersArea::areaType)
      .field("charactersType", &ShootingCharactersArea::charactersType)
      .field("size", &ShootingCharactersArea::size)
      .field("isLimitCount", &ShootingCharactersArea::isLimitCount)
      .field("maxCount", &ShootingCharactersArea::maxCount)
      .field("isLimitCharacters", &ShootingCharactersArea::isLimitCharacters)
      .field("limitCharacters", &ShootingCharactersArea::limitCharacters);
}

}  // namespace farshot
