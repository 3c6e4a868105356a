/*
 * Adds two script commands that check their JSON step before acting on it. A handler whose
 * argument is missing or unusable fills in error and returns false before it has changed the clock
 * or requested a scene.
 */
#include "ui/flow/scene_flow_commands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/script.h"
#include "engine/core/time.h"
#include "ui/flow/load_scene_controller.h"

namespace farshot {
namespace {

bool timeScale(const nlohmann::json& step, std::string& error) {
  const auto it = step.find("value");
  // The type test has to come before get, which throws in nlohmann::json when the value is not a
  // number.
  if (it == step.end() || !it->is_number() || it->get<double>() < 0) {
    error = "needs a number \"value\" of 0 or more";
    return false;
  }
  eng::Time::timeScale(it->get<float>());
  return true;
}

bool loadViaLoading(const nlohmann::json& step, std::string& error) {
  const auto it = step.find("scene");
  if (it == step.end() || !it->is_string() || it->get<std::string>().empty()) {
    error = "needs a scene name \"scene\"";
    return false;
  }
  LoadSceneController::LoadScene(it->get<std::string>());
  return true;
}

}  // namespace

void registerSceneFlowCommands() {
  eng::ScriptCommands::add("time_scale", timeScale);
  eng::ScriptCommands::add("load_via_loading", loadViaLoading);
}

}  // namespace farshot
