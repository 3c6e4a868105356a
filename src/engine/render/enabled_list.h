#pragma once
// EnabledList<T>: the enabled components of one kind (cameras, lights, renderers), kept by
// the components themselves from onEnable/onDisable so the frame builder never walks the
// scene. Each entry remembers its slot, so adding and removing are O(1); removal moves the
// last entry into the hole, so iteration order is not enable order: the builder sorts by
// enableSerial() where order matters. Class-wide per T, main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// What a listed component carries: its slot in the list and when it was last enabled.
struct EnabledSlot {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t index = kNone;
  std::uint64_t serial = 0;
};

template <class T>
class EnabledList {
 public:
  // T gives `EnabledSlot& enabledSlot()`.
  static void add(T& item) {
    EnabledSlot& slot = item.enabledSlot();
    if (slot.index != EnabledSlot::kNone) return;
    slot.index = items().size();
    slot.serial = ++serial();
    items().push_back(&item);
    ++version();
  }
  static void remove(T& item) {
    EnabledSlot& slot = item.enabledSlot();
    auto& list = items();
    if (slot.index >= list.size() || list[slot.index] != &item) {
      slot.index = EnabledSlot::kNone;
      return;
    }
    list[slot.index] = list.back();
    list[slot.index]->enabledSlot().index = slot.index;
    list.pop_back();
    slot.index = EnabledSlot::kNone;
    ++version();
  }
  static const std::vector<T*>& all() { return items(); }
  // Moves at every add and remove, so a sorted copy is redone only when the list changed.
  static std::uint64_t changes() { return version(); }

 private:
  static std::vector<T*>& items() {
    static std::vector<T*> list;
    return list;
  }
  static std::uint64_t& serial() {
    static std::uint64_t s = 0;
    return s;
  }
  static std::uint64_t& version() {
    static std::uint64_t v = 0;
    return v;
  }
};

}  // namespace eng
