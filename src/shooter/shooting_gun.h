#pragma once
// ShootingGun: a gun of the arsenal, on its item template object. The rig copies the
// equipped gun under its "Gun" root; the live copy launches one bullet per shot along the
// shot's FireData and plays the shot's sound. The gun and everything placed under it sit
// on the gun camera's layer (8). Shooting behaviour: src/shooter/shooting_gun_fire.cpp.
#include <memory>

#include "kit/audio/olo_audio_setting.h"
#include "profile/shooting_item.h"
#include "profile/shooting_property_value.h"

namespace farshot {

struct FireData;
class ShootingBullet;

class ShootingGun : public ShootingItem {
 public:
  eng::Ref<eng::Transform> firePosition;    // the muzzle: every shot's path starts here
  eng::Ref<eng::Transform> redDotPosition;  // the mount the rig puts the scope under
  eng::Ref<ShootingBullet> bullet;          // template to launch; the rig sets the equipped one
  ShootingPropertyValue power;              // gun power, shown in the arsenal only
  Olo_AudioSetting loadBulletAudio;         // the scope is raised
  Olo_AudioSetting toAimAudio;              // editor data; not played
  Olo_AudioSetting fireAudio;               // every shot
  eng::Ref<eng::SceneObject> hand;          // the shooter's hand model

  // Launches a copy of `bullet` along the shot and plays fireAudio; none (and no sound)
  // without fire data. A gun without a bullet template logs one line and launches none.
  ShootingBullet* Fire(const std::shared_ptr<FireData>& fireData);
  void HideHand();
  void ShowHand();
  // Whatever is added under the gun joins the gun camera's layer.
  void onChildrenChanged() override;
};

}  // namespace farshot
