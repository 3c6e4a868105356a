#pragma once
// ShootingCharactersArea: a box of a hunt level in which animals of one kind live (they
// spawn and wander there) or hide (they flee there). Each area adds itself to one
// class-wide registry when created; entries of destroyed areas stay until the next
// static GetRandomPoint walks past them, so areasCount may count a few dead ones.
// The animals engineer may add behaviour here; the registry rules are the game's.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/scene_object.h"
#include "levels/level_character.h"

namespace farshot {

class ShootingCharactersArea : public eng::Component {
 public:
  enum class AreaType { Live = 0, Hide = 1 };

  static inline std::vector<eng::Ref<ShootingCharactersArea>> m_shootingAreas;

  AreaType areaType = AreaType::Live;
  LevelCharacter::CharactersType charactersType = LevelCharacter::CharactersType::Terrestrial;
  glm::vec3 size{1, 1, 1};  // local units, times the object's local scale
  // Carried as scene data; nothing reads them.
  bool isLimitCount = false;
  int maxCount = 0;
  bool isLimitCharacters = false;
  std::vector<eng::Ref<LevelCharacter>> limitCharacters;

  static int areasCount() { return static_cast<int>(m_shootingAreas.size()); }

  void onCreate() override;

  // A uniform point of the axis-aligned box (the area's rotation is ignored).
  glm::vec3 GetRandomPoint() const;
  // A point of a random area of that type and kind, snapped to the navigation mesh within
  // 30 units; the world origin when no such area exists.
  static glm::vec3 GetRandomPoint(AreaType aType, LevelCharacter::CharactersType cType);
};

}  // namespace farshot
