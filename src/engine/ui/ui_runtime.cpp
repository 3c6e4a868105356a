#include "engine/ui/ui_runtime.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace eng {
namespace {

// Lives in the world's hooks: when the world (and its hooks) go, the token expires, so a
// later world at the same address is attached afresh.
struct Attachment {
  World* world;
};

std::vector<std::weak_ptr<Attachment>>& attachments() {
  static std::vector<std::weak_ptr<Attachment>> list;
  return list;
}

}  // namespace

void UiRuntime::attach() {
  if (World* w = World::currentOrNull()) attach(*w);
}

void UiRuntime::attach(World& world) {
  auto& list = attachments();
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
  for (const auto& weak : list)
    if (auto a = weak.lock(); a && a->world == &world) return;
  auto token = std::make_shared<Attachment>(Attachment{&world});
  list.push_back(token);
  world.addPhaseHook(FramePhase::Input, [token] { inputPhase(); });
  world.addPhaseHook(FramePhase::Render, [token] { renderPhase(); });
}

void UiRuntime::inputPhase() {
  Canvas::refreshAll();
  if (EventSystem* es = EventSystem::current()) es->process();
}

void UiRuntime::renderPhase() { Canvas::updateAll(); }

void collectUiDrawList(UiDrawList& out) { Canvas::collectDrawLists(out); }

}  // namespace eng
