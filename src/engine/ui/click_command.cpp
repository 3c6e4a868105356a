// The "click" automation step: {"t": 1.0, "do": "click", "path": "/Canvas/Panel/Button"}
// taps the widget at that path as a player would (pointer down, up, click on it and its
// parents), in the input phase like every script step. It fails with a reason when the
// object is missing or inactive, has nothing that takes a click, is not interactable, or lies
// wholly outside a mask above it (a row scrolled out of its list), so a test script never
// silently clicks a greyed or hidden button.
#include <nlohmann/json.hpp>

#include "engine/app/script.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {
namespace {

bool clickCommand(const nlohmann::json& step, std::string& error) {
  const auto it = step.find("path");
  if (it == step.end() || !it->is_string() || it->get<std::string>().empty()) {
    error = "needs an object path \"path\"";
    return false;
  }
  const std::string path = it->get<std::string>();
  World* world = World::currentOrNull();
  SceneObject* object = world ? world->find(path) : nullptr;
  if (!object) {
    error = "no object at " + path;
    return false;
  }
  if (!object->activeInHierarchy()) {
    error = path + " is not active";
    return false;
  }
  bool clickable = false;
  for (const auto& c : object->components())
    if (dynamic_cast<PointerClickHandler*>(c.get())) clickable = clickable || c->isActiveAndEnabled();
  const Selectable* widget = object->getComponent<Selectable>();
  if (!clickable) {
    error = widget ? "the widget at " + path + " is disabled" : "no Button at " + path;
    return false;
  }
  if (widget && !widget->isInteractable()) {
    error = "the widget at " + path + " is not interactable";
    return false;
  }
  const RectTransform* rt = object->getComponent<RectTransform>();
  if (rt && clipOf(*object).active) {
    const UiRect seen = visiblePixelRect(*object);
    if (seen.width <= 0 || seen.height <= 0) {
      error = path + " lies outside the mask above it: a player cannot see it";
      return false;
    }
  }
  EventSystem::tap(*object, rt ? rt->pixelRect().center() : glm::vec2(0));
  return true;
}

}  // namespace

FARSHOT_REGISTER(UiClickCommand) { ScriptCommands::add("click", clickCommand); }

}  // namespace eng
