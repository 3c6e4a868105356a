#pragma once
// ShootingTargetSetting: makes a score level's targets move. A level holds its setting as a
// template; the game controller places a copy in the level scene (targetSetting()).
//   Standard     the targets ride tween runtimes among the setting's children; a fired shot
//                freezes them (their clocks run on) and the shooter's reset lets them go
//                on from where their clocks now are.
//   SpawnTarget  targets drop from a height of 20 to -1 over moveTime at a random spot near
//                the setting, a new one every 5 to 8 s; a landed target is hidden and kept
//                for reuse, last landed first reused. Nothing it creates is destroyed.
// It hears the shooter while enabled (onFire, onResetPlayer) and not while disabled.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/template_ref.h"
#include "levels/level_target_group.h"

namespace farshot {

struct FireData;
class Olo_PositionTween;
class Olo_TweenRuntime;
class ShooterRig;

class ShootingTargetSetting : public LevelTargetGroup {
 public:
  enum class TargetSettingType { Standard = 0, SpawnTarget = 1 };

  static constexpr float kSpawnHeight = 20.0f;
  static constexpr float kFirstSpawnHeight = 12.0f;  // the first drop is already on its way
  static constexpr float kLandingHeight = -1.0f;
  static constexpr float kSpawnHalfWidth = 3.0f;  // world x in [-3, 3]
  static constexpr float kSpawnHalfDepth = 2.0f;  // world z within 2 of the setting's
  static constexpr float kMinSpawnInterval = 5.0f;
  static constexpr float kMaxSpawnInterval = 8.0f;

  TargetSettingType type = TargetSettingType::Standard;
  std::vector<eng::TemplateRef> spawnTarget;
  float moveTime = 18;  // seconds a drop takes
  std::vector<eng::Ref<Olo_TweenRuntime>> tweenRuntings;
  std::vector<eng::Ref<eng::SceneObject>> hideTarget;  // landed targets, reused last first
  float spawnTimeNote = 0;                             // game clock of the last timed drop
  float spawnTimeInterval = 2;                         // seconds to the next timed drop

  // The first animation's transform (the computer aims at it), or none.
  eng::Transform* moveTran() const;

  // Drops one target now; none when there is nothing to drop.
  eng::SceneObject* SpawnTarget();
  // A hidden target back in play, or a new copy of a random template with its drop tween.
  eng::SceneObject* GetNewSpawnTarget();
  // Freezes every animation where it is; Play lets them run on.
  void Stop();
  void Play();
  void OnPlayerFire(FireData* fireData);
  void OnResetPlayer();
  void OnFinishing(eng::SceneObject* go);

  void onEnable() override;
  void onStart() override;
  void update() override;
  void onDisable() override;

 private:
  static Olo_PositionTween* dropTween(eng::SceneObject& go);
  void listen();
  void stopListening();

  eng::Ref<ShooterRig> listenedTo_;  // the shooter whose events we hear
  bool warnedNothingToDrop_ = false;
};

}  // namespace farshot
