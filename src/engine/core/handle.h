#pragma once
// Generational handles. Every scene object and component is an `Object` with a slot
// in one process-wide table; a `Ref<T>` stores the slot, the slot's generation and a
// typed pointer, and reads as absent once the object is destroyed (the slot's
// generation moves on), so a stale reference can be tested but never dereferenced.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t handleSlot() const { return slot_; }
  std::uint32_t handleGeneration() const { return generation_; }

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;
};

namespace handles {
// True while the object that took this slot at this generation is alive.
bool alive(std::uint32_t slot, std::uint32_t generation);
// Number of live objects (tests and leak checks).
std::size_t liveCount();
}  // namespace handles

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: implicit by design, a Ref stands in for a pointer
    if (p) {
      ptr_ = p;
      slot_ = static_cast<const Object*>(p)->handleSlot();
      generation_ = static_cast<const Object*>(p)->handleGeneration();
    }
  }
  Ref(T& p) : Ref(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or nullptr once it has been destroyed.
  T* get() const { return ptr_ && handles::alive(slot_, generation_) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref used after its target was destroyed: test the Ref before using it");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // Two absent references compare equal, like two null pointers.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // The stored pointer even when dead: only for identity (remapping copies), never to dereference.
  T* rawUnchecked() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace eng
