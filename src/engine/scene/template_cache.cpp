/*
 * Turns a template name into a detached object tree, reading the file on the first request and
 * answering later ones from a map. Both ways in, acquire and load, first drop trees of an outdated
 * content root and then go through loadEntry. That builds the tree under a ReadContext which
 * points back at this cache, so a nested template can re-enter loadEntry while the outer one is
 * still Loading. The names on that stack sit in loading_, which also keeps the map from being
 * cleared mid-load.
 */
#include "engine/scene/template_cache.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_text.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/read_context.h"
#include "engine/scene/ref_json.h"

namespace eng {

// Sits in the map from before its file is parsed. A Failed entry has no root, so callers test the
// state and not just the pointer.
struct TemplateCache::Entry {
  enum class State { Loading, Ready, Failed };
  State state = State::Loading;
  std::unique_ptr<SceneObject> root;
  std::string firstProblem;  // when Failed
};

TemplateCache::TemplateCache(std::filesystem::path contentDir) : dir_(std::move(contentDir)) {
  rootGeneration_ = contentRootGeneration();
}

TemplateCache::~TemplateCache() = default;

TemplateCache& TemplateCache::global() {
  static TemplateCache* cache = new TemplateCache();
  return *cache;
}

std::filesystem::path TemplateCache::contentDir() const { return dir_.empty() ? contentRoot() : dir_; }

void TemplateCache::followContentRoot() {
  // A cache with a fixed folder never follows the content root.
  if (!dir_.empty() || rootGeneration_ == contentRootGeneration()) return;
  rootGeneration_ = contentRootGeneration();
  // Clearing during a load would destroy the Entry that loadEntry still holds by reference.
  if (loading_.empty()) entries_.clear();
}

void TemplateCache::clear() {
  if (!loading_.empty()) return;  // asked from inside a load: the trees being read stay
  entries_.clear();
}

std::optional<std::string> TemplateCache::nameOf(const SceneObject& root) const {
  // Compares addresses, so a copy of a template has no name here. An entry still Loading is passed
  // over even when its root is already set.
  for (const auto& [name, entry] : entries_)
    if (entry->state == Entry::State::Ready && entry->root.get() == &root) return name;
  return std::nullopt;
}

SceneObject* TemplateCache::acquire(std::string_view name, ReadContext& requester, const JsonIn& where) {
  followContentRoot();
  std::string error;
  // The local error text is dropped, because loadEntry has already failed the requester with it.
  Entry* e = loadEntry(std::string(name), &requester, &where, requester.problems(), error);
  return e && e->state == Entry::State::Ready ? e->root.get() : nullptr;
}

SceneObject* TemplateCache::load(std::string_view name, std::vector<std::string>& problems,
                                 std::string* error) {
  followContentRoot();
  std::string first;
  // With no requester, problem lines carry the template's own file name as their prefix.
  Entry* e = loadEntry(std::string(name), nullptr, nullptr, problems, first);
  if (e && e->state == Entry::State::Ready) return e->root.get();
  if (error) *error = first;
  return nullptr;
}

// `problems` takes every new problem line; `error` the first problem that keeps the template
// from loading (new or remembered).
TemplateCache::Entry* TemplateCache::loadEntry(const std::string& name, ReadContext* requester,
                                               const JsonIn* where, std::vector<std::string>& problems,
                                               std::string& error) {
  const std::string file = "templates/" + name + ".json";
  auto report = [&](const std::string& reason) {
    if (requester) {
      requester->fail(*where, reason);
      error = requester->firstError();
    } else {
      problems.push_back(file + ": " + reason);
      error = problems.back();
    }
  };
  // Tested before the name becomes part of a path or a key in the map.
  if (auto problem = resourceNameProblem(name)) {
    report("template name \"" + name + "\" refused (" + std::string(*problem) + ")");
    return nullptr;
  }
  if (auto it = entries_.find(name); it != entries_.end()) {
    Entry& e = *it->second;
    if (e.state == Entry::State::Loading) {
      std::string chain;
      bool inCycle = false;
      // Starts the chain at the first match, leaving out names that only led to the cycle. With
      // loading_ holding A, B, C and C asking for B, the message reads "B -> C -> B".
      for (const std::string& n : loading_) {
        inCycle = inCycle || n == name;
        if (inCycle) chain += n + " -> ";
      }
      report("template cycle: " + chain + name);
      return nullptr;
    }
    // The remembered problem fails this requester too, but is not appended to `problems` here.
    if (e.state == Entry::State::Failed) {
      error = e.firstProblem;
      if (requester) requester->failBecause(e.firstProblem);
    }
    return &e;
  }

  std::string text;
  std::string why;
  if (!readContentFile(contentDir() / "templates" / (name + ".json"), text, why)) {
    // Not remembered: each file that asks for a missing template gets its own line.
    if (why == "file not found")
      report("no template \"" + name + "\" (" + file + " not found)");
    else
      report(file + ": " + why);
    return nullptr;
  }

  // Tested before an entry exists, so this failure is not remembered and a later call can succeed
  // once there is a World.
  if (!World::currentOrNull()) {
    report("no World to build it in: create an eng::World before reading templates");
    return nullptr;
  }
  auto owned = std::make_unique<Entry>();
  Entry& e = *owned;
  // Must be in the map before parsing: a nested request for the same name then finds it Loading
  // and reports a cycle instead of recursing without end.
  entries_.emplace(name, std::move(owned));
  loading_.push_back(name);
  {
    // The template's own problems are written in its file's terms, into the requester's list,
    // so the checker prints each of them once.
    ReadContext ctx(file, problems, this);
    Json doc;
    std::string parseError;
    if (!parseJsonText(text, doc, parseError)) {
      ctx.failFile(parseError);
    } else {
      const JsonIn in(doc);
      // The part after the last slash: "enemies/Boss" gives "Boss". Without a slash, npos + 1
      // wraps to 0 and the whole name is kept.
      const std::string_view base = std::string_view(name).substr(name.rfind('/') + 1);
      ObjectReader reader(ctx);
      e.root = reader.readDetached(in, base);
      if (e.root) resolvePendingRefs(ctx, {e.root.get()});
    }
    // Read after the references are resolved, so that a failure in that step counts as well.
    e.state = ctx.failed() ? Entry::State::Failed : Entry::State::Ready;
    e.firstProblem = ctx.firstError();
  }
  loading_.pop_back();
  if (e.state == Entry::State::Failed) {
    // The partial tree goes but the entry stays, so the next request gets the stored problem
    // without reading the file again.
    e.root.reset();
    error = e.firstProblem;
    if (requester) requester->failBecause(e.firstProblem);
  }
  return &e;
}

SceneObject* loadTemplate(std::string_view name) {
  std::vector<std::string> problems;
  std::string error;
  SceneObject* root = TemplateCache::global().load(name, problems, &error);
  // Logs just the first problem; the collected list is discarded.
  if (!root) log::error("template \"", name, "\" not loaded: ", error);
  return root;
}

}  // namespace eng
