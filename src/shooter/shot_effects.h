#pragma once
// ShotEffects: what a shot shows around the rifle and where it lands, on the rig beside
// ShootingPlayerController. On every shot (the rig's onFire, the player's and the computer's):
// the muzzle flash and its smoke at the muzzle, facing along the shot, and the camera's kick.
// When the bullet arrives: a shot that hits no target but ends on something solid shows what
// that is made of (the collider's surface): splinters off wood, chips off rock, a splash on
// water, dust with the ground's thud on the ground and on anything without an impact of its
// own; an animal's body hit puffs fur, unless that part of the animal has a hit effect of its
// own. Ring targets show their own hole and hit effect; the tracer is the bullet's fly effect.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/template_ref.h"
#include "kit/audio/olo_audio_setting.h"

namespace farshot {

struct FireData;
class ShootingBullet;
class ShootingPlayerController;

class ShotEffects : public eng::Component {
 public:
  eng::TemplateRef muzzleFlash;
  eng::TemplateRef muzzleSmoke;
  eng::TemplateRef missImpact;    // dust where a missing shot meets the ground
  eng::TemplateRef woodImpact;    // by the surface a miss lands on ("wood", "rock", "water")
  eng::TemplateRef rockImpact;
  eng::TemplateRef waterImpact;
  eng::TemplateRef animalImpact;  // a puff where a shot meets an animal
  Olo_AudioSetting missImpactAudio;  // the thud of a miss landing in the ground, with its dust
  eng::Ref<ShootingPlayerController> playerController;

  void onStart() override;
  void update() override;

  void OnFire(FireData* shot);

 private:
  // An impact waiting for its bullet: the final point of a miss (index -1, at `point`), or
  // the path entry `index` (its point follows the target's placement).
  struct Landing {
    eng::Ref<ShootingBullet> bullet;
    std::shared_ptr<FireData> shot;
    int index = -1;
    glm::vec3 point{0};
    glm::vec3 normal{0, 1, 0};
    const eng::TemplateRef* effect = nullptr;
  };
  void queueMiss(const FireData& shot, const std::shared_ptr<FireData>& kept);
  const eng::TemplateRef& impactFor(const std::string& surface) const;
  void spawn(const eng::TemplateRef& effect, const glm::vec3& at, const glm::vec3& facing);

  std::vector<Landing> landings_;
};

}  // namespace farshot
