// The "gui_button" automation step: what a screen does to one of its buttons, for tests
// and demos that have no screen code behind them.
//   {"t": 0.1, "do": "gui_button", "path": "/Canvas/Buy", "listen": true}   SetNewListener with a
//       handler that logs the click (the kit's state section counts it)
//   {"t": 0.5, "do": "gui_button", "path": "/Canvas/Buy", "gray": false}     CancelGrayShader
//   ("gray": true: SetGrayShader; "active": true/false: SetActive; "text": "Go": SetText)
// It fails with a reason when there is no GUI_Button at the path or a key has the wrong kind.
#include <nlohmann/json.hpp>

#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_button.h"

namespace farshot {
namespace {

bool guiButtonCommand(const nlohmann::json& step, std::string& error) {
  const auto path = step.find("path");
  if (path == step.end() || !path->is_string()) {
    error = "needs an object path \"path\"";
    return false;
  }
  for (const char* key : {"listen", "gray", "active"})
    if (step.contains(key) && !step[key].is_boolean()) {
      error = std::string("\"") + key + "\" must be true or false";
      return false;
    }
  if (step.contains("text") && !step["text"].is_string()) {
    error = "\"text\" must be a string";
    return false;
  }
  eng::World* world = eng::World::currentOrNull();
  eng::SceneObject* object = world ? world->find(path->get<std::string>()) : nullptr;
  GUI_Button* button = object ? object->getComponent<GUI_Button>() : nullptr;
  if (!button) {
    error = "no GUI_Button at " + path->get<std::string>();
    return false;
  }
  if (step.value("listen", false))
    button->SetNewListener(
        [](eng::SceneObject* clicked) { eng::log::info("GUI_Button ", clicked->path(), " clicked"); });
  if (step.contains("gray")) {
    if (step["gray"].get<bool>())
      button->SetGrayShader();
    else
      button->CancelGrayShader();
  }
  if (step.contains("text")) button->SetText(step["text"].get<std::string>());
  if (step.contains("active")) button->SetActive(step["active"].get<bool>());
  return true;
}

}  // namespace

FARSHOT_REGISTER(GuiButtonCommand) { eng::ScriptCommands::add("gui_button", guiButtonCommand); }

}  // namespace farshot
