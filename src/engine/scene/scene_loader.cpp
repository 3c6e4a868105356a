/*
 * Builds a scene from JSON text as all or nothing. loadSceneFile checks the name and reads the
 * text, loadSceneText takes the text directly, and both go through readScene, which parses, builds
 * the objects, then resolves references. If the ReadContext has failed by the end, the roots added
 * by this read are destroyed again through the current World.
 */
#include "engine/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_text.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/read_context.h"
#include "engine/scene/ref_json.h"
#include "engine/scene/template_cache.h"

namespace eng {
namespace {

void readSceneDocument(const JsonIn& doc, Scene& scene, ReadContext& ctx) {
  if (!doc.isObject() || !doc.has("objects")) {
    ctx.fail(doc, "a scene file is {\"objects\": [...]}, got " + doc.describe());
    return;
  }
  // Unknown keys fail the file but reading goes on, so problems inside "objects" are reported too.
  doc.forEachMember([&](std::string_view key, const JsonIn& value) {
    if (key != "objects") ctx.fail(value, "unknown key \"" + std::string(key) + "\" in a scene file");
  });
  // The scene may already hold roots; references are resolved only against those added from this
  // index on. Paths need the finished objects, hence readRoots runs before resolvePendingRefs.
  const std::size_t first = scene.roots().size();
  ObjectReader reader(ctx);
  reader.readRoots(doc.member("objects"), scene);
  std::vector<SceneObject*> roots;
  for (std::size_t i = first; i < scene.roots().size(); ++i) roots.push_back(scene.roots()[i].get());
  resolvePendingRefs(ctx, roots);
}

// Takes back what a failed read added, so the caller's scene is as it was.
void dropRootsFrom(Scene& scene, std::size_t first) {
  // The loop counts on destroyNow taking the root out of scene.roots() at once. With first = 2 and
  // five roots, it destroys indexes 4, 3 and 2 and keeps 0 and 1.
  World& world = World::current();
  while (scene.roots().size() > first) world.destroyNow(*scene.roots().back());
}

// Reads the scene text into `scene`; on any problem, takes back what it added and gives the
// first problem (its own, or that of a template it used) in `error`.
bool readScene(std::string_view text, const std::string& file, Scene& scene, TemplateCache& templates,
               std::vector<std::string>& problems, std::string& error) {
  ReadContext ctx(file, problems, &templates);
  if (!World::currentOrNull()) {
    ctx.failFile("no World to build it in: create an eng::World before reading scene files");
    error = ctx.firstError();
    return false;
  }
  Json doc;
  std::string parseError;
  if (!parseJsonText(text, doc, parseError)) {
    ctx.failFile(parseError);
    error = ctx.firstError();
    return false;
  }
  const std::size_t first = scene.roots().size();
  readSceneDocument(JsonIn(doc), scene, ctx);
  if (!ctx.failed()) return true;
  error = ctx.firstError();
  dropRootsFrom(scene, first);
  return false;
}

}  // namespace

std::string sceneFileName(std::string_view name) { return "scenes/" + std::string(name) + ".scene.json"; }

bool loadSceneText(std::string_view text, const std::string& file, Scene& scene, TemplateCache& templates,
                   std::vector<std::string>& problems) {
  std::string error;
  return readScene(text, file, scene, templates, problems, error);
}

bool loadSceneFile(const std::string& name, Scene& scene, std::string& error, TemplateCache& templates) {
  const std::string file = sceneFileName(name);
  // The name becomes part of a path under the content folder, so it is checked before a file is
  // opened.
  if (auto problem = resourceNameProblem(name)) {
    error = "scene name \"" + name + "\" refused (" + std::string(*problem) + ")";
    return false;
  }
  std::string text;
  std::string why;
  if (!readContentFile(templates.contentDir() / file, text, why)) {
    error = file + ": " + why + (why == "file not found" ? " in " + templates.contentDir().string() : "");
    return false;
  }
  // The full list is dropped on return; this caller gets only the first problem, through `error`.
  std::vector<std::string> problems;
  return readScene(text, file, scene, templates, problems, error);
}

bool loadSceneFile(const std::string& name, Scene& scene, std::string& error) {
  return loadSceneFile(name, scene, error, TemplateCache::global());
}

void installSceneFileLoader() {
  SceneRegistry::setFallback([](const std::string& name, Scene& scene, std::string& error) {
    return loadSceneFile(name, scene, error);
  });
}

}  // namespace eng
