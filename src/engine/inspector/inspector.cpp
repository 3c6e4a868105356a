/*
 * Keeps the inspector's switches, panels and recent frame times in one static State that the
 * static methods share, made on first use. Field editing goes through the type registry instead:
 * the component's type leads to the field and to the object's address, and the field is then
 * written to JSON or read from it. Nothing here locks, so calls must not overlap between threads.
 */
#include "engine/inspector/inspector.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/scene/read_context.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/write_context.h"

namespace eng {
namespace {

struct State {
  bool open = false;
  bool colliders = false;
  bool navMesh = false;
  std::vector<Inspector::Panel> panels;
  std::vector<float> frames;  // ring of kFrameHistory, `next` is the oldest once full
  std::size_t next = 0;
  std::vector<float> ordered;
};

State& state() {
  static State s;
  return s;
}

struct FieldAt {
  const FieldInfo* field = nullptr;
  void* object = nullptr;
};

// An empty result covers three cases: the type is not registered, it has no way from Component to
// its object, or it has no such field. Callers test only `field`, as `object` is set together with
// it.
FieldAt find(const Component& component, std::string_view name) {
  const TypeInfo* type = TypeRegistry::find(std::type_index(typeid(component)));
  if (!type || !type->fromComponent) return {};
  const FieldInfo* field = type->field(name);
  if (!field) return {};
  return {field, type->fromComponent(const_cast<Component*>(&component))};
}

// A reference names an object by its path in a file being read; typed into the inspector
// there is no such file, so references are edited in the scene file instead.
bool holdsReference(const Json& j) {
  // The search goes by key name at every depth: {"a": [{"ref": "x"}]} is caught through the array.
  if (j.is_object()) {
    if (j.contains("ref") || j.contains("template")) return true;
    for (const auto& [k, v] : j.items())
      if (holdsReference(v)) return true;
  } else if (j.is_array()) {
    for (const auto& v : j)
      if (holdsReference(v)) return true;
  }
  return false;
}

bool readInto(const FieldAt& at, const Json& value, std::vector<std::string>& problems) {
  ReadContext ctx("inspector", problems, nullptr);
  return at.field->read(at.object, JsonIn(value), ctx);
}

}  // namespace

bool Inspector::isOpen() { return state().open; }

void Inspector::setOpen(bool open) {
  State& s = state();
  // Opening an open inspector must not wipe the graph that is being recorded.
  if (s.open == open) return;
  s.open = open;
  // A fresh graph each time: the frames while closed were never recorded.
  s.frames.clear();
  // `next` is an offset into `frames`; left at its old value it would point past the end of the
  // emptied vector in frameTimes().
  s.next = 0;
}

void Inspector::addPanel(const std::string& name, Producer producer) {
  auto& panels = state().panels;
  // A replaced panel keeps its place in the list, so the order on screen does not change.
  auto it = std::find_if(panels.begin(), panels.end(), [&](const Panel& p) { return p.name == name; });
  if (it != panels.end())
    it->producer = std::move(producer);
  else
    panels.push_back({name, std::move(producer)});
}

void Inspector::removePanel(const std::string& name) {
  auto& panels = state().panels;
  std::erase_if(panels, [&](const Panel& p) { return p.name == name; });
}

// This is the live list: adding or removing a panel while walking it, even from a producer, breaks
// the walk.
const std::vector<Inspector::Panel>& Inspector::panels() { return state().panels; }

bool Inspector::drawColliders() { return state().colliders; }
void Inspector::drawColliders(bool on) { state().colliders = on; }
bool Inspector::drawNavMesh() { return state().navMesh; }
void Inspector::drawNavMesh(bool on) { state().navMesh = on; }

std::string Inspector::fieldText(const Component& component, std::string_view field) {
  const FieldAt at = find(component, field);
  if (!at.field) return {};
  Json out;
  WriteContext ctx({}, nullptr);
  at.field->write(at.object, JsonOut(out), ctx);
  return out.dump();
}

bool Inspector::setField(Component& component, std::string_view field, std::string_view jsonText,
                         std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const FieldAt at = find(component, field);
  if (!at.field) return fail("no registered field \"" + std::string(field) + "\"");
  // With exceptions switched off, text that does not parse comes back as a discarded value, tested
  // next.
  const Json value = Json::parse(jsonText, nullptr, false);
  if (value.is_discarded()) return fail("not JSON: " + std::string(jsonText));
  if (holdsReference(value)) return fail("references and templates are set in the scene file");
  // The old value is saved in file form before the read, because a read that fails halfway may
  // already have changed the field.
  Json before;
  WriteContext wctx({}, nullptr);
  at.field->write(at.object, JsonOut(before), wctx);
  std::vector<std::string> problems;
  if (readInto(at, value, problems)) return true;
  std::vector<std::string> ignored;
  readInto(at, before, ignored);  // a failed read leaves the field unspecified: put it back
  return fail(problems.empty() ? "the field refused the value" : problems.front());
}

void Inspector::noteFrame(float seconds) {
  State& s = state();
  if (!s.open) return;
  if (s.frames.size() < kFrameHistory) {
    s.frames.push_back(seconds);
    return;
  }
  // The oldest entry is overwritten and the one after it becomes the oldest: frame 241 goes into
  // slot 0 and `next` becomes 1.
  s.frames[s.next] = seconds;
  s.next = (s.next + 1) % kFrameHistory;
}

// With `next` at 3 in a full ring, slots 3 to 239 come first, then 0 to 2. Until the ring fills,
// `next` is 0 and the second insert adds nothing. The span looks into `ordered`, so it holds only
// until the next call.
std::span<const float> Inspector::frameTimes() {
  State& s = state();
  s.ordered.assign(s.frames.begin() + static_cast<std::ptrdiff_t>(s.next), s.frames.end());
  s.ordered.insert(s.ordered.end(), s.frames.begin(), s.frames.begin() + static_cast<std::ptrdiff_t>(s.next));
  return s.ordered;
}

}  // namespace eng
