#pragma once
// ShootingBullet: a bullet of the arsenal, on its item template object. The equipped
// bullet's windResistance decides how much of the wind bends the player's shots. The gun
// launches a free copy per shot; the copy flies the shot's path from the muzzle through
// every hit point at 360 units per second of game time, tells each target it reaches,
// books the shot with the game controller at the end of the path and removes itself a
// second later. Flight: src/shooter/shooting_bullet_flight.cpp.
#include <glm/vec3.hpp>
#include <memory>

#include "engine/scene/template_ref.h"
#include "kit/audio/olo_audio_setting.h"
#include "profile/shooting_item.h"
#include "profile/shooting_property_value.h"

namespace farshot {

struct FireData;
class ShootingTarget;

class ShootingBullet : public ShootingItem {
 public:
  static constexpr float kSpeed = 360.0f;            // world units per second of game time
  static constexpr float kRemoveAfterFlight = 1.0f;  // seconds

  std::shared_ptr<FireData> currentFireData;  // the shot being flown; none when idle or done
  bool _isHit = false;                        // the flight is over
  ShootingPropertyValue windResistance;       // value 0..100: the share of the wind cancelled
  Olo_AudioSetting hitAudio;                  // editor data; targets play their own
  Olo_AudioSetting flyAudio;                  // played at launch
  eng::TemplateRef flyEffect;                 // trail copied onto the bullet at launch
  int hitID = 0;                              // the path segment being flown
  float flyTime = 0;                          // game clock when the segment started
  glm::vec3 fromPos{0};                       // world start of the segment
  glm::vec3 toPos{0};                         // world end of the segment

  bool isHit() const { return _isHit; }
  // Starts the flight at the shot's fire position.
  void Fire(std::shared_ptr<FireData> fireData);
  // Hands a hit to the target, when there is one.
  void ShowBulletHoles(ShootingTarget* thisTarget, const glm::vec3& hitPosition);
  void update() override;
};

}  // namespace farshot
