#pragma once
// TemplateCache: templates by name (content/templates/NAME.json), each parsed once and kept
// as a detached scene-object tree that is never live; World::instantiate copies it, and
// TemplateRef fields point at its root. A template may itself contain instances of other
// templates; a template that needs itself, directly or through others, is a cycle and fails.
//
// The run's cache (global()) follows eng::contentRoot() and drops every tree when the root
// changes. The checker makes its own cache for the folder it checks. Main thread only.
// A template that fails to load is remembered as failed with its first problem, so it is
// reported once; a missing template file is reported by each file that asks for it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/json_value.h"

namespace eng {

class ReadContext;
class SceneObject;

class TemplateCache {
 public:
  // Templates are read from contentDir/templates; an empty path means eng::contentRoot().
  explicit TemplateCache(std::filesystem::path contentDir = {});
  ~TemplateCache();
  TemplateCache(const TemplateCache&) = delete;
  TemplateCache& operator=(const TemplateCache&) = delete;

  // The run's cache. Never destroyed: its trees outlive every World and must not be torn down
  // during static destruction.
  static TemplateCache& global();

  // For a file being read: the template's root, or null with the problem reported into
  // `requester` at `where` (or, for a template with problems of its own, failed through it).
  SceneObject* acquire(std::string_view name, ReadContext& requester, const JsonIn& where);
  // For game code and the checker: the root, or null. New problems are appended to
  // `problems`; `error` gets the first problem that keeps it from loading, new or remembered.
  SceneObject* load(std::string_view name, std::vector<std::string>& problems, std::string* error = nullptr);

  // The name of a cached template whose root is `root`.
  std::optional<std::string> nameOf(const SceneObject& root) const;
  std::filesystem::path contentDir() const;
  // Drops every tree (TemplateRefs to them read absent afterwards).
  void clear();

 private:
  struct Entry;
  void followContentRoot();
  Entry* loadEntry(const std::string& name, ReadContext* requester, const JsonIn* where,
                   std::vector<std::string>& problems, std::string& error);

  std::filesystem::path dir_;
  std::uint64_t rootGeneration_ = 0;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
  std::vector<std::string> loading_;  // names being read, outermost first (cycle messages)
};

// The template from the run's cache, or null with one error line logged. For game code that
// copies a template by name: `world.instantiate(*eng::loadTemplate("Enemy"))` after a test.
SceneObject* loadTemplate(std::string_view name);

}  // namespace eng
