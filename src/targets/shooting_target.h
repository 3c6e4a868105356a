#pragma once
// ShootingTarget: a hittable thing of a level (a round ring face, a plain mesh target worth
// fixed points, an animal's organ hit zone), one component on its scene object, owned by
// the level scene. The shooter asks it what a hit is worth (GetRing) and where a ring lies
// (GetRingPosition, the computer's aim); the bullet hands it the hit (BulletHit), which
// leaves a hole, plays the hit sound, shows the effect and raises m_onHit, then onHited.
// It also holds the data the round face is drawn from (RoundTargetRenderer).
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/render/color.h"
#include "engine/scene/template_ref.h"
#include "kit/audio/olo_audio_setting.h"
#include "levels/game_level_enums.h"
#include "match/shot_target.h"

namespace farshot {

class RoundTargetRenderer;

class ShootingTarget : public ShotTarget {
 public:
  enum class ShootingTargetType { Ring = 0, Mesh = 1, Organs = 2 };

  // One ring of the face, from the centre outward.
  struct RingData {
    eng::Color color = eng::Color::white();      // the band's vertex colour
    eng::Color fontColor = eng::Color::black();  // the number labels' vertex colour
    int ring = 1;                                // points scored, and the number drawn
    bool showRing = true;                        // draw the number labels
  };

  using OnHited = eng::Event<void(ShootingTarget*)>;
  // Listeners come from the level's own set-up (code today; scene wiring has no file form yet).
  using OnHit = eng::Event<void()>;

  // Seconds a hit effect copy lives.
  static constexpr float kHitEffectLifetime = 1.3f;
  // A bullet hole sits this far in front of the face (towards the shooter) so it never
  // fights the face for depth.
  static constexpr float kBulletHoleOffset = 0.002f;

  OnHited onHited;
  OnHit m_onHit;
  ShootingTargetType targetType = ShootingTargetType::Ring;
  ShootingOrganTargetType m_organTargetType = ShootingOrganTargetType::Head;
  std::vector<RingData> ringDatas;  // [0] is the bull's-eye disc
  float targetRadius = 1;           // world units; not corrected for scale or rotation
  int score = 0;                    // any hit on a Mesh target
  bool isHitDestroy = false;
  bool isPuncture = false;  // the shot goes on through to what lies behind
  Olo_AudioSetting destroyAudio;
  Olo_AudioSetting hitAudio;
  eng::TemplateRef bulletHoles;
  eng::TemplateRef m_hitEffect;
  eng::Ref<RoundTargetRenderer> m_roundTargetRenderer;
  float roundValue = 1;       // share of the full circle the face covers
  int sampling = 36;          // angular segments of the face
  float fontSize = 1;         // label side relative to one ring's width
  std::string roundMaterial;  // the face's material by library name; empty: the renderer's default

  int ringCount() const { return static_cast<int>(ringDatas.size()); }
  ShootingOrganTargetType organTargetType() const { return m_organTargetType; }
  RoundTargetRenderer* roundTargetRenderer() const { return m_roundTargetRenderer.get(); }
  // The ring at `index`, or none outside the list.
  const RingData* GetRingData(int index) const;

  // Points for a hit at a world position: Mesh -> score, Organs -> 0, Ring -> the value of
  // the band the point's distance from the centre falls in, 0 outside targetRadius.
  int GetRing(const glm::vec3& position) const;
  // A random world point in the x-y plane inside the innermost band worth `thisRing`; the
  // zero vector when no band carries that value.
  glm::vec3 GetRingPosition(int thisRing) const;
  // The bullet arrives at a world point: hole, destruction or hit sound, effect, events.
  void BulletHit(const glm::vec3& hitPosition);

  // Authoring: find or make the face renderer on a child object, and take it away.
  void AddRoundTargetRenderer();
  void RemoveTargetRenderer();
};

}  // namespace farshot
