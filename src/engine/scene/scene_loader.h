#pragma once
// Scene files: content/scenes/NAME.scene.json, {"objects": [object, ...]} (the object form is
// in object_reader.h; docs/scene-files.md has the whole format).
//
// installSceneFileLoader() makes World::loadScene / loadSceneAsync / loadSceneNow build file
// scenes for every name no code builder claims; the app calls it once at start-up, tests call
// it in their set-up. A file that fails to load leaves the running scene as it was: the world
// logs the one problem line the loader returns. A World must exist while files are read.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/json_value.h"

namespace eng {

class ReadContext;
class Scene;
class TemplateCache;

void installSceneFileLoader();

// Builds scene NAME into `scene` (not live; the world's staging scene). False with the first
// problem in `error` ("scenes/NAME.scene.json: /objects/3/...: reason"); `scene` is then left
// as it was.
bool loadSceneFile(const std::string& name, Scene& scene, std::string& error);
bool loadSceneFile(const std::string& name, Scene& scene, std::string& error, TemplateCache& templates);

// The same from text (tools, tests, fuzzing); `file` names it in problem lines. Every problem
// is appended to `problems`; true when there was none.
bool loadSceneText(std::string_view text, const std::string& file, Scene& scene, TemplateCache& templates,
                   std::vector<std::string>& problems);

// The file for scene NAME under a content folder, as problem lines name it.
std::string sceneFileName(std::string_view name);

}  // namespace eng
