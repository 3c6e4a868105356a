/*
 * Moves the targets of a score level, either by pausing and resuming existing tweens or by
 * dropping targets on a timer. A drop runs from SpawnTarget() through GetNewSpawnTarget(), which
 * takes a hidden target or makes a copy, to a position tween whose end calls OnFinishing(), and
 * that puts the target into hideTarget for the next drop. Shots reach Stop() and resets reach
 * Play() through the rig's events. listen() is called from both onEnable() and onStart() because
 * the rig may not exist at the first call.
 */
#include "targets/shooting_target_setting.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "kit/tweens/olo_transform_tweens.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "match/shooter_rig.h"

namespace farshot {

// Gives null when the first runtime has been destroyed, even if later entries are still alive.
eng::Transform* ShootingTargetSetting::moveTran() const {
  if (tweenRuntings.empty()) return nullptr;
  Olo_TweenRuntime* first = tweenRuntings.front().get();
  return first ? &first->transform() : nullptr;
}

void ShootingTargetSetting::onEnable() { listen(); }

void ShootingTargetSetting::onStart() {
  // Collected before the first drop, so targets dropped later are not in this list and a shot does
  // not freeze them.
  for (Olo_TweenRuntime* runtime : sceneObject().getComponentsInChildren<Olo_TweenRuntime>())
    tweenRuntings.emplace_back(runtime);
  if (type == TargetSettingType::SpawnTarget) {
    if (eng::SceneObject* first = SpawnTarget()) {
      if (Olo_PositionTween* tween = dropTween(*first)) {
        // SpawnTarget() has already started the tween from 20; only its start height changes here,
        // not its duration. With moveTime 18 this target covers 13 units, about 0.7 per second on
        // average, against 21 units or about 1.2 for later ones.
        tween->fromVector.y = kFirstSpawnHeight;
        // Shown there at once, not at 20 for the frame before the tween next applies.
        first->transform().position(tween->fromVector);
      }
    }
  }
  // A zero interval makes the first timed drop due as soon as the clock is past spawnTimeNote, so
  // it follows the drop above without the usual wait.
  spawnTimeInterval = 0;
  // A setting that was enabled before the shooter existed (both in one scene file) hears it now.
  listen();
}

void ShootingTargetSetting::update() {
  if (type != TargetSettingType::SpawnTarget) return;
  const float now = static_cast<float>(eng::Time::time());
  if (now - spawnTimeNote > spawnTimeInterval) {
    // Both timer values are renewed before the attempt, so a drop that fails waits a full interval
    // before the next try.
    spawnTimeNote = now;
    spawnTimeInterval = eng::Random::range(kMinSpawnInterval, kMaxSpawnInterval);
    SpawnTarget();
  }
}

void ShootingTargetSetting::onDisable() { stopListening(); }

eng::SceneObject* ShootingTargetSetting::SpawnTarget() {
  eng::SceneObject* go = GetNewSpawnTarget();
  if (!go) return nullptr;
  const float z = transform().position().z;
  // For a setting at z = 10 the target starts at x in -3 to 3 and z in 8 to 12.
  const glm::vec3 p(eng::Random::range(-kSpawnHalfWidth, kSpawnHalfWidth), kSpawnHeight,
                    eng::Random::range(z - kSpawnHalfDepth, z + kSpawnHalfDepth));
  go->transform().position(p);
  if (Olo_PositionTween* tween = dropTween(*go)) {
    // A reused target still carries the path of its last drop, so every value is written again
    // before Play(). The end point keeps x and z, which makes the fall vertical.
    tween->fromVector = p;
    tween->toVector = glm::vec3(p.x, kLandingHeight, p.z);
    tween->animationTime = moveTime;
    tween->Play();
  }
  return go;
}

eng::SceneObject* ShootingTargetSetting::GetNewSpawnTarget() {
  // Entries are popped until a live one turns up, so dead refs leave the pool on the way.
  while (!hideTarget.empty()) {
    eng::Ref<eng::SceneObject> reused = hideTarget.back();
    hideTarget.pop_back();
    // A pooled target something else destroyed is simply gone from the pool.
    if (eng::SceneObject* go = reused.get()) {
      go->setActive(true);
      return go;
    }
  }
  if (spawnTarget.empty()) {
    // Said once: the timer would repeat it every few seconds for the whole level.
    if (!warnedNothingToDrop_)
      eng::log::error("ShootingTargetSetting on '", sceneObject().path(),
                      "': no spawnTarget templates to drop; no target falls");
    warnedNothingToDrop_ = true;
    return nullptr;
  }
  // The result is used directly as an index, which relies on the integer range() leaving out its
  // upper bound: with 3 templates it must give 0, 1 or 2.
  const int pick = eng::Random::range(0, static_cast<int>(spawnTarget.size()));
  const eng::TemplateRef& original = spawnTarget[static_cast<std::size_t>(pick)];
  if (!original) {
    eng::log::error("ShootingTargetSetting on '", sceneObject().path(), "': spawnTarget ", pick,
                    " is empty; no target falls this time");
    return nullptr;
  }
  eng::SceneObject* go = eng::World::current().instantiate(*original);
  if (!go) return nullptr;
  Olo_PositionTween& tween = go->addComponent<Olo_PositionTween>();
  // Subscribed once, when the copy is made. A reused target keeps this subscription; adding it
  // again on reuse would put the target into the pool twice per landing.
  tween.onFinishing.add(this, &ShootingTargetSetting::OnFinishing);
  return go;
}

void ShootingTargetSetting::Stop() {
  for (const eng::Ref<Olo_TweenRuntime>& runtime : tweenRuntings)
    if (Olo_TweenRuntime* r = runtime.get()) r->enabled(false);
}

void ShootingTargetSetting::Play() {
  for (const eng::Ref<Olo_TweenRuntime>& runtime : tweenRuntings)
    if (Olo_TweenRuntime* r = runtime.get()) r->enabled(true);
}

void ShootingTargetSetting::OnPlayerFire(FireData*) { Stop(); }

void ShootingTargetSetting::OnResetPlayer() { Play(); }

void ShootingTargetSetting::OnFinishing(eng::SceneObject* go) {
  if (!go) return;
  go->setActive(false);
  // The pool must hold only hidden targets, because GetNewSpawnTarget() hands out its entries as
  // free to move.
  hideTarget.emplace_back(go);
}

Olo_PositionTween* ShootingTargetSetting::dropTween(eng::SceneObject& go) {
  // The drop tween is the one this setting added, after any the template brought.
  const std::vector<Olo_PositionTween*> tweens = go.getComponents<Olo_PositionTween>();
  return tweens.empty() ? nullptr : tweens.back();
}

void ShootingTargetSetting::listen() {
  ShooterRig* rig = ShooterRig::current();
  // Already listening to this rig means nothing to do, which keeps the calls from onEnable() and
  // onStart() from subscribing twice. For a different rig the old subscriptions are dropped first.
  if (!rig || listenedTo_.get() == rig) return;
  stopListening();
  rig->onFire.add(this, &ShootingTargetSetting::OnPlayerFire);
  rig->onResetPlayer.add(this, &ShootingTargetSetting::OnResetPlayer);
  listenedTo_ = rig;
}

void ShootingTargetSetting::stopListening() {
  // A rig that has been destroyed reads as null here, so there is nothing to unsubscribe from.
  if (ShooterRig* rig = listenedTo_.get()) {
    rig->onFire.remove(this, &ShootingTargetSetting::OnPlayerFire);
    rig->onResetPlayer.remove(this, &ShootingTargetSetting::OnResetPlayer);
  }
  // Cleared so that listen() subscribes again when the setting is next enabled.
  listenedTo_ = nullptr;
}

FARSHOT_REGISTER(ShootingTargetSetting) {
  using Type = ShootingTargetSetting::TargetSettingType;
  eng::registerEnum<Type>({{"Standard", Type::Standard}, {"SpawnTarget", Type::SpawnTarget}});
  eng::registerComponent<ShootingTargetSetting>("ShootingTargetSetting")
      .field("type", &ShootingTargetSetting::type)
      .field("spawnTarget", &ShootingTargetSetting::spawnTarget)
      .field("moveTime", &ShootingTargetSetting::moveTime)
      .field("tweenRuntings", &ShootingTargetSetting::tweenRuntings)
      .field("hideTarget", &ShootingTargetSetting::hideTarget)
      .field("spawnTimeNote", &ShootingTargetSetting::spawnTimeNote)
      .field("spawnTimeInterval", &ShootingTargetSetting::spawnTimeInterval);
}

}  // namespace farshot
