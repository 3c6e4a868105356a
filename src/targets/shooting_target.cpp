/*
 * Scores hits on a target, picks aim points on it and plays out the effects of a bullet's arrival.
 * GetRing() and GetRingPosition() are inverse views of one layout: ringDatas splits targetRadius
 * into bands of equal width, index 0 at the centre, so a change to the band arithmetic in one must
 * be made in the other. BulletHit() does not score; it changes the scene first and raises the
 * events last. The two renderer methods manage a child object that carries the drawn face.
 */
#include "targets/shooting_target.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/renderer_component.h"
#include "engine/scene/type_registry.h"
#include "kit/audio/olo_audio_manager.h"
#include "targets/round_target_renderer.h"

namespace farshot {

// The pointer refers into ringDatas, so it must not be kept across a change to that list.
const ShootingTarget::RingData* ShootingTarget::GetRingData(int index) const {
  if (index < 0 || index >= ringCount()) return nullptr;
  return &ringDatas[static_cast<std::size_t>(index)];
}

int ShootingTarget::GetRing(const glm::vec3& position) const {
  switch (targetType) {
    case ShootingTargetType::Mesh:
      return score;
    case ShootingTargetType::Organs:
      return 0;
    case ShootingTargetType::Ring:
      break;
  }
  const int n = ringCount();
  // An empty list leaves before the division by the ring count below.
  if (n == 0) return 0;
  // This is the full 3D distance, so an offset in depth counts as well. With radius 2 and 4 rings
  // a band is 0.5 wide: a hit 1.2 from the centre gives floor(2.4) = 2, the third ring, while one
  // at 2.0 gives 4 and scores 0.
  const float d = glm::distance(position, transform().position());
  const float w = targetRadius / static_cast<float>(n);
  const float q = std::floor(d / w);
  // A face of no radius (or a NaN point) gives no finite band: nothing scores.
  if (!(q >= 0 && q < static_cast<float>(n))) return 0;
  // The range test has to come before this cast, as converting a NaN or a negative float to an
  // unsigned index is undefined in C++.
  return ringDatas[static_cast<std::size_t>(q)].ring;
}

glm::vec3 ShootingTarget::GetRingPosition(int thisRing) const {
  const int n = ringCount();
  int index = -1;
  // Stops at the first match, so when several bands share a value the innermost one is used.
  for (int i = 0; i < n && index < 0; ++i)
    if (ringDatas[static_cast<std::size_t>(i)].ring == thisRing) index = i;
  if (index < 0) return glm::vec3(0);
  const float w = targetRadius / static_cast<float>(n);
  // For index 2 and a band width of 0.5 the radius is drawn between 1.0 and 1.5.
  const float r = eng::Random::range(w * static_cast<float>(index), w * static_cast<float>(index) + w);
  // These two draws supply only a direction; normalising drops their length, and r alone decides
  // the band.
  const float x = eng::Random::range(-1.0f, 1.0f);
  const float y = eng::Random::range(-1.0f, 1.0f);
  // Both draws may land on 0: straight up then, rather than a NaN direction.
  const glm::vec3 direction = (x == 0 && y == 0) ? glm::vec3(0, 1, 0) : glm::normalize(glm::vec3(x, y, 0));
  return transform().position() + direction * r;
}

void ShootingTarget::BulletHit(const glm::vec3& hitPosition) {
  eng::World& world = eng::World::current();
  if (bulletHoles) {
    if (eng::SceneObject* hole = world.instantiate(*bulletHoles)) {
      hole->transform().position(hitPosition + glm::vec3(0, 0, -kBulletHoleOffset));
      hole->transform().localScale(glm::vec3(1));
      // Attached after being placed in world space, so the hole follows a moving target. The
      // rotation is set after that; glm takes w first, which makes (1, 0, 0, 0) the identity.
      hole->transform().setParent(&transform(), true);
      hole->transform().rotation(glm::quat(1, 0, 0, 0));
    }
  }
  // The target is switched off rather than destroyed, so the code below can still use it and pass
  // it to listeners.
  if (isHitDestroy) {
    sceneObject().setActive(false);
    Olo_AudioManager::inter().Play(destroyAudio);
  } else {
    Olo_AudioManager::inter().Play(hitAudio);
  }
  if (m_hitEffect) {
    if (eng::SceneObject* effect = world.instantiate(*m_hitEffect, hitPosition, glm::quat(1, 0, 0, 0)))
      world.destroy(*effect, kHitEffectLifetime);
  }
  // Listeners run last and find the hole placed and a destroyed target already inactive. An
  // animal's zone reaches ShootingCharacters through onHited.
  m_onHit.raise();
  onHited.raise(this);
}

// Repeated calls do not stack faces: a known renderer is kept, one found among the children is
// adopted as it is, and only a new one has its mesh built here.
void ShootingTarget::AddRoundTargetRenderer() {
  if (m_roundTargetRenderer) return;
  if (RoundTargetRenderer* existing = sceneObject().getComponentInChildren<RoundTargetRenderer>()) {
    m_roundTargetRenderer = existing;
    return;
  }
  eng::SceneObject& face = eng::World::current().createObject("RoundTargetRenderer", &transform());
  face.transform().localRotation(glm::quat(1, 0, 0, 0));
  face.transform().localPosition(glm::vec3(0));
  face.transform().localScale(glm::vec3(1));
  RoundTargetRenderer& renderer = face.addComponent<RoundTargetRenderer>();
  m_roundTargetRenderer = &renderer;
  renderer.RestMesh(this);
}

void ShootingTarget::RemoveTargetRenderer() {
  // The renderer's whole object goes at once. The ref is not reset by hand; it reads as null
  // afterwards, so a face can be added again.
  if (RoundTargetRenderer* renderer = m_roundTargetRenderer.get())
    eng::World::current().destroyNow(renderer->sceneObject());
}

FARSHOT_REGISTER(ShootingTarget) {
  using Type = ShootingTarget::ShootingTargetType;
  using Ring = ShootingTarget::RingData;
  eng::registerEnum<Type>({{"Ring", Type::Ring}, {"Mesh", Type::Mesh}, {"Organs", Type::Organs}});
  eng::registerRecord<Ring>("RingData")
      .field("color", &Ring::color)
      .field("fontColor", &Ring::fontColor)
      .field("ring", &Ring::ring)
      .field("showRing", &Ring::showRing);
  eng::registerComponent<ShootingTarget>("ShootingTarget")
      .field("targetType", &ShootingTarget::targetType)
      .field("m_organTargetType", &ShootingTarget::m_organTargetType)
      .field("ringDatas", &ShootingTarget::ringDatas)
      .field("targetRadius", &ShootingTarget::targetRadius)
      .field("score", &ShootingTarget::score)
      .field("isHitDestroy", &ShootingTarget::isHitDestroy)
      .field("isPuncture", &ShootingTarget::isPuncture)
      .field("destroyAudio", &ShootingTarget::destroyAudio)
      .field("hitAudio", &ShootingTarget::hitAudio)
      .field("bulletHoles", &ShootingTarget::bulletHoles)
      .field("m_hitEffect", &ShootingTarget::m_hitEffect)
      .field("m_roundTargetRenderer", &ShootingTarget::m_roundTargetRenderer)
      .field("roundValue", &ShootingTarget::roundValue)
      .field("sampling", &ShootingTarget::sampling)
      .field("fontSize", &ShootingTarget::fontSize)
      .assetName("roundMaterial", &ShootingTarget::roundMaterial, eng::kRenderMaterialName);
}

}  // namespace farshot
