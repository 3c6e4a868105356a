/*
 * Hands out slots from one table and reuses freed ones, telling successive owners apart by a
 * generation raised at both creation and destruction.
 */
#include "engine/core/handle.h"

#include <vector>

namespace eng {
namespace {

struct Table {
  std::vector<std::uint32_t> generation;  // per slot; odd while occupied
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Object::Object() {
  Table& t = table();
  if (!t.freeSlots.empty()) {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(t.generation.size());
    t.generation.push_back(0);
  }
  // A slot's first object gets generation 1, its death makes it 2 and the next owner gets 3, so an
  // old handle holding 1 no longer matches.
  generation_ = ++t.generation[slot_];
  ++t.live;
}

Object::~Object() {
  Table& t = table();
  ++t.generation[slot_];
  t.freeSlots.push_back(slot_);
  --t.live;
}

namespace handles {

bool alive(std::uint32_t slot, std::uint32_t generation) {
  const Table& t = table();
  return slot < t.generation.size() && t.generation[slot] == generation;
}

std::size_t liveCount() { return table().live; }

}  // namespace handles
}  // namespace eng
