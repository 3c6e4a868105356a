#pragma once
// Typed multicast callbacks, the game's event convention.
//   add     appends a callback; callbacks run in the order they were added.
//   remove  drops the most recently added equal callback (same target and member).
//   raise   calls every callback synchronously; an empty list is skipped.
// A raise works on a snapshot, so a callback may add or remove callbacks (the change
// applies from the next raise). A callback bound to an engine Object (a component)
// is skipped once that object is destroyed, so a subscriber that forgot to remove
// itself never runs on a dead object.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
 public:
  using Function = std::function<void(Args...)>;

  // A member function of a target; removable with remove(target, member).
  template <class T>
  void add(T* target, void (T::*member)(Args...)) {
    Entry e = makeEntry(target, member);
    e.fn = [target, member](Args... a) { (target->*member)(std::forward<Args>(a)...); };
    entries_.push_back(std::move(e));
  }
  template <class T>
  void remove(T* target, void (T::*member)(Args...)) {
    const Entry probe = makeEntry(target, member);
    removeLast([&](const Entry& e) { return e.target == probe.target && e.key == probe.key; });
  }

  // A free callback owned by `owner` (or by nobody when null); remove(owner) drops the
  // most recent one added for that owner.
  void add(Function fn, const void* owner = nullptr) {
    Entry e;
    e.fn = std::move(fn);
    e.target = owner;
    entries_.push_back(std::move(e));
  }
  template <class T>
    requires std::is_base_of_v<Object, T>
  void add(T* owner, Function fn) {
    Entry e;
    e.fn = std::move(fn);
    e.target = owner;
    track(e, owner);
    entries_.push_back(std::move(e));
  }
  void remove(const void* owner) {
    removeLast([&](const Entry& e) { return e.target == owner && !e.hasKey; });
  }

  template <class... A>
  void raise(A&&... args) const {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.tracked && !handles::alive(e.slot, e.generation)) continue;
      e.fn(args...);
    }
  }
  template <class... A>
  void operator()(A&&... args) const {
    raise(std::forward<A>(args)...);
  }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    Function fn;
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> key{};
    bool hasKey = false;
    bool tracked = false;
    std::uint32_t slot = 0, generation = 0;
  };

  template <class T>
  static void track(Entry& e, T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      e.tracked = true;
      e.slot = static_cast<const Object*>(target)->handleSlot();
      e.generation = static_cast<const Object*>(target)->handleGeneration();
    }
  }

  template <class T, class M>
  static Entry makeEntry(T* target, M member) {
    static_assert(sizeof(M) <= sizeof(Entry::key), "member pointer larger than expected");
    Entry e;
    e.target = target;
    e.hasKey = true;
    std::memcpy(e.key.data(), &member, sizeof(M));
    track(e, target);
    return e;
  }

  template <class Pred>
  void removeLast(Pred pred) {
    auto it = std::find_if(entries_.rbegin(), entries_.rend(), pred);
    if (it != entries_.rend()) entries_.erase(std::next(it).base());
  }

  std::vector<Entry> entries_;
};

}  // namespace eng
