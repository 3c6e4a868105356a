// Step sequences and delayed calls: both resumed between frames, on the game clock
// unless a sequence asks for real time.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/world_internal.h"

namespace eng {

// Records where a sequence stopped and what wakes it; due reads this later and resume continues
// from `current`, which may be a nested sequence rather than the top one.
void detail::WaitAwaiter::suspendOn(SequenceState* state, std::coroutine_handle<> h, WaitRequest request) {
  if (!state) {
    log::error("a wait inside a sequence that was not started with startSequence; it will never resume");
    return;
  }
  state->current = h;
  state->kind = request.kind;
  state->suspendFrame = Time::frameCount();
  state->until = std::move(request.until);
  switch (request.kind) {
    // A 1.5 second wait begun at game time 4.0 wakes at 5.5; the unscaled case does the same sum
    // on the real-time clock.
    case WakeKind::Seconds: state->wakeAt = Time::time() + request.seconds; break;
    case WakeKind::UnscaledSeconds: state->wakeAt = Time::unscaledTime() + request.seconds; break;
    default: state->wakeAt = 0; break;
  }
}

namespace {

bool due(const detail::SequenceState& s) {
  // No wait ends in the frame it began, so even a wait of zero seconds takes one frame.
  if (Time::frameCount() <= s.suspendFrame) return false;
  switch (s.kind) {
    case detail::WakeKind::Seconds: return Time::time() >= s.wakeAt;
    case detail::WakeKind::UnscaledSeconds: return Time::unscaledTime() >= s.wakeAt;
    case detail::WakeKind::Frame: return true;
    // An empty condition counts as met. Otherwise the condition runs on each check, so its side
    // effects repeat.
    case detail::WakeKind::Until: return !s.until || s.until();
  }
  return true;
}

void resume(detail::SequenceState& s) {
  s.running = true;
  s.current.resume();
  s.running = false;
  // Completion is judged on the outermost sequence; a nested one ending does not finish the
  // record.
  if (s.top.done()) s.finished = true;
}

}  // namespace

// Runs the sequence up to its first wait before returning, so it may already be finished when the
// caller gets the id. Returns 0 when nothing was started; real ids begin at 1.
SequenceId World::startSequence(Component& owner, Sequence sequence) {
  if (!sequence.valid()) return 0;
  if (!owner.object_ || !owner.sceneObject().activeInHierarchy() || owner.destroyRequested_) {
    log::error("sequence not started: '", owner.object_ ? owner.name() : std::string("?"), "' is inactive");
    return 0;
  }
  auto state = std::make_unique<detail::SequenceState>();
  auto& s = *state;
  s.id = nextSequenceId_++;
  s.owner = Ref<Component>(&owner);
  s.top = sequence.release();
  s.top.promise().state = &s;
  s.current = s.top;
  // Stored before the first resume so that the body can already be found and stopped by id or
  // owner. The record lives on the heap, so `s` stays valid if the body starts more sequences and
  // the vector grows.
  sequences_.push_back(std::move(state));
  resume(s);
  return s.id;
}

// Only marks the record; runSequences frees it later. An id belonging to another component is
// ignored.
void World::stopSequence(Component& owner, SequenceId id) {
  for (auto& s : sequences_)
    if (s->id == id && s->owner.rawUnchecked() == &owner) s->cancelled = true;
}

void World::stopAllSequences(const Component& owner) {
  for (auto& s : sequences_)
    if (s->owner.rawUnchecked() == &owner) s->cancelled = true;
}

std::size_t World::runningSequenceCount(const Component& owner) const {
  return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(), [&](const auto& s) {
    return s->owner.get() == &owner && !s->cancelled && !s->finished;
  }));
}

void World::runSequences() {
  // Sequences started during this loop have already run their first part and are left for the next
  // frame.
  const std::size_t n = sequences_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::SequenceState& s = *sequences_[i];
    if (s.cancelled || s.finished) continue;
    Component* owner = s.owner.get();
    // The test is on the object's activity, not on whether the owning component is enabled.
    if (!owner || !owner->sceneObject().activeInHierarchy()) {
      s.cancelled = true;
      continue;
    }
    if (due(s)) resume(s);
  }
  // Free what ended; a frame that is running (it stopped itself) is freed next time.
  std::erase_if(sequences_, [](const std::unique_ptr<detail::SequenceState>& s) {
    if (s->running || !(s->finished || s->cancelled)) return false;
    s->top.destroy();
    return true;
  });
}

void World::scheduleCall(Component& owner, std::function<void()> fn, float delay,
                         const std::array<unsigned char, 2 * sizeof(void*)>& key) {
  auto call = std::make_unique<detail::DelayedCall>();
  call->id = nextCallId_++;
  call->owner = Ref<Component>(&owner);
  // A negative delay counts as zero. The frame number stored next keeps even a zero delay from
  // running in the frame that scheduled it.
  call->due = Time::time() + std::max(0.0f, delay);
  call->frame = Time::frameCount();
  call->fn = std::move(fn);
  call->key = key;
  calls_.push_back(std::move(call));
}

void World::cancelCalls(const Component& owner, const std::array<unsigned char, 2 * sizeof(void*)>& key,
                        bool matchKey) {
  // Marks instead of erasing, since this may be called from a delayed call while runDelayedCalls
  // still holds pointers to the records.
  for (auto& c : calls_)
    if (c->owner.rawUnchecked() == &owner && (!matchKey || c->key == key)) c->done = true;
}

std::size_t World::pendingCalls(const Component& owner, const std::array<unsigned char, 2 * sizeof(void*)>& key,
                                bool matchKey) const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const auto& c) {
    return !c->done && c->owner.get() == &owner && (!matchKey || c->key == key);
  }));
}

void World::runDelayedCalls() {
  std::vector<detail::DelayedCall*> ready;
  for (auto& c : calls_)
    if (!c->done && c->owner && Time::frameCount() > c->frame && Time::time() >= c->due) ready.push_back(c.get());
  // Runs by due time, not by scheduling order: calls due at 5.2 and 5.1, both ready at 5.3, run
  // 5.1 first. Equal times keep the order they were scheduled in.
  std::stable_sort(ready.begin(), ready.end(), [](auto* a, auto* b) { return a->due < b->due; });
  for (auto* c : ready) {
    if (c->done || !c->owner) continue;  // cancelled by an earlier call this frame
    c->done = true;
    auto fn = c->fn;  // the call may schedule more, moving the list
    fn();
  }
  std::erase_if(calls_, [](const std::unique_ptr<detail::DelayedCall>& c) { return c->done || !c->owner; });
}

}  // namespace eng
