/*
 * Passes a component's requests to the current world, handing itself over as their owner. Stopping
 * all sequences, cancelling calls and counting pending ones do nothing, or return 0, when there is
 * no world; the other sequence calls and scheduling go through World::current().
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace eng {

// An override that calls this base version clears updates_ as well, and so reports itself as
// having no update.
void Component::update() {
  updates_ = false;
  if (World* w = World::currentOrNull()) w->noteHookless();
}

void Component::lateUpdate() {
  lateUpdates_ = false;
  if (World* w = World::currentOrNull()) w->noteHookless();
}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

void Component::enabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the refresh, and kept even when there is no object or world to act on it yet.
  enabled_ = on;
  if (object_)
    if (World* w = World::currentOrNull()) w->refreshLifecycle(*object_);
}

SequenceId Component::startSequence(Sequence sequence) { return World::current().startSequence(*this, std::move(sequence)); }
void Component::stopSequence(SequenceId id) { World::current().stopSequence(*this, id); }
void Component::stopAllSequences() {
  if (World* w = World::currentOrNull()) w->stopAllSequences(*this);
}
std::size_t Component::runningSequenceCount() const { return World::current().runningSequenceCount(*this); }

void Component::scheduleCall(std::function<void()> fn, float delay, CallKey key) {
  World::current().scheduleCall(*this, std::move(fn), delay, key);
}
void Component::cancelCalls(CallKey key, bool matchKey) {
  if (World* w = World::currentOrNull()) w->cancelCalls(*this, key, matchKey);
}
std::size_t Component::pendingCalls(CallKey key, bool matchKey) const {
  World* w = World::currentOrNull();
  return w ? w->pendingCalls(*this, key, matchKey) : 0;
}

}  // namespace eng
