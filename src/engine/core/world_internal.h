#pragma once
// Private records of the world: running sequences and pending delayed calls.
#include <array>
#include "engine/core/coroutine.h"
#include <functional>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng::detail {

struct SequenceState {
  SequenceId id = 0;
  Ref<Component> owner;
  Sequence::Handle top;
  std::coroutine_handle<> current;  // the innermost nested sequence, where it waits
  WakeKind kind = WakeKind::Frame;
  double wakeAt = 0;
  std::uint64_t suspendFrame = 0;
  std::function<bool()> until;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

struct DelayedCall {
  std::uint64_t id = 0;
  Ref<Component> owner;
  double due = 0;
  std::uint64_t frame = 0;
  std::function<void()> fn;
  std::array<unsigned char, 2 * sizeof(void*)> key{};
  bool done = false;
};

}  // namespace eng::detail
