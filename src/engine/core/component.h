#pragma once
// Component: behaviour attached to a scene object. The scene owns objects and their
// components; everyone else holds a Ref.
//
// Lifecycle, as the world drives it:
//   onCreate     once, the first time the object is active in the hierarchy of a live
//                scene, even when the component itself is disabled. Fields set by the
//                scene file or the template copy are in place; other objects of the same
//                scene may not have run their onCreate yet.
//   onEnable     each time the component becomes enabled while its object is active
//                (right after onCreate for a component that starts enabled).
//   onStart      once, at the start of the first frame in which the component is enabled
//                and active, before its first update. Every onCreate of the scene has run.
//   update       every frame while enabled and active, in creation order.
//   lateUpdate   every frame after all updates.
//   onDisable    when disabled or its object leaves the active hierarchy, and before
//                onDestroy when it is destroyed while enabled.
//   onDestroy    once, when destroyed, only if onCreate ran.
//   onApplicationQuit  on every component that ran onCreate, before the final teardown.
//   onChildrenChanged  on the enabled components of an object whose children changed.
// Within one object, hooks run in component order; across a hierarchy, parents first.
// Deactivating an object stops its components' step sequences; disabling does not.
// Delayed calls run while the component is alive, whatever its state.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/handle.h"

namespace eng {

class SceneObject;
class Transform;
class Sequence;
class World;

using SequenceId = std::uint64_t;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& sceneObject() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void enabled(bool on);
  // Enabled and its object active in a live scene: the state in which it updates.
  bool isActiveAndEnabled() const { return enableDelivered_; }

  template <class T>
  T* getComponent() const;

  // --- Step sequences (coroutines). Starting runs the sequence up to its first wait.
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();
  std::size_t runningSequenceCount() const;

  // --- Delayed calls of this component's own operations, on the game clock.
  template <class T>
  void invoke(void (T::*member)(), float delaySeconds) {
    T* self = static_cast<T*>(this);
    scheduleCall([self, member] { (self->*member)(); }, delaySeconds, keyOf(member));
  }
  template <class T>
  void cancelInvoke(void (T::*member)()) {
    cancelCalls(keyOf(member), true);
  }
  void cancelInvoke() { cancelCalls({}, false); }
  bool isInvoking() const { return pendingCalls({}, false) > 0; }
  template <class T>
  bool isInvoking(void (T::*member)()) const {
    return pendingCalls(keyOf(member), true) > 0;
  }

  // --- Lifecycle hooks (called by the world only; see the top of this file).
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // The base versions tell the world this component has none, so it is not visited again.
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}
  virtual void onChildrenChanged() {}

  bool created() const { return created_; }
  bool started() const { return started_; }
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class SceneObject;
  friend class World;

  using CallKey = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class M>
  static CallKey keyOf(M member) {
    static_assert(sizeof(M) <= sizeof(CallKey));
    CallKey k{};
    std::memcpy(k.data(), &member, sizeof(M));
    return k;
  }
  void scheduleCall(std::function<void()> fn, float delay, CallKey key);
  void cancelCalls(CallKey key, bool matchKey);
  std::size_t pendingCalls(CallKey key, bool matchKey) const;

  SceneObject* object_ = nullptr;
  std::size_t listIndex_ = SIZE_MAX;  // position in the world's update list
  bool enabled_ = true;
  bool created_ = false;
  bool enableDelivered_ = false;  // onEnable ran without a matching onDisable
  bool started_ = false;
  bool destroyRequested_ = false;
  bool updates_ = true;      // until the base update() ran: then it has none
  bool lateUpdates_ = true;  // likewise lateUpdate()
};

}  // namespace eng
