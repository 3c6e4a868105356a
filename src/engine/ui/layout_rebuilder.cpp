/*
 * Walks a canvas tree to bring each active rectangle in step with its parent and to list the
 * layout elements and groups, then runs the groups if anything calls for it. Both lists are in
 * pre-order, so reading them backwards visits children before parents and reading them forwards
 * visits parents first. A second walk after the sweeps records what each group was laid out for,
 * which the next walk compares against.
 */
#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"
#include "engine/ui/ui_stats.h"

namespace eng {
namespace {

// Shared by all canvases, so run() leaves it set for the next one; clearDirty() resets it. It
// starts true so that the first run lays things out.
bool gDirty = true;
bool gRunning = false;

struct GroupVisit {
  LayoutGroup* group;
  glm::vec2 size;
  std::uint64_t childrenKey;
};

struct Walk {
  std::vector<LayoutElement*> elements;  // pre-order
  std::vector<GroupVisit> groups;        // pre-order
  bool changed = false;
};

// Depends on order as well as content, so swapping two siblings normally changes the key and
// triggers a run.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// Syncs every rectangle top-down and collects what layout needs, in one pass.
void visit(const SceneObject& object, const UiRect& parentRect, Walk& walk, bool collect) {
  // An object without a RectTransform hands its parent's rectangle on to its children.
  UiRect own = parentRect;
  // An index, not a pointer: visiting the children may grow walk.groups and move its entries. Only
  // the first enabled group on an object is recorded.
  std::size_t groupIndex = SIZE_MAX;
  for (const auto& c : object.components()) {
    const std::uint32_t kinds = uiKindsOf(*c);
    if (kinds & kUiRect) {
      const auto* rt = static_cast<const RectTransform*>(c.get());
      rt->syncWithParent(parentRect);
      own = rt->rectWithin(parentRect);
    }
    if (!collect || !(kinds & kUiLayoutElement) || !c->isActiveAndEnabled()) continue;
    // LayoutElement is a separate base from Component, so getting from one to the other takes a
    // dynamic_cast.
    walk.elements.push_back(dynamic_cast<LayoutElement*>(c.get()));
    if ((kinds & kUiLayoutGroup) && groupIndex == SIZE_MAX) {
      groupIndex = walk.groups.size();
      walk.groups.push_back({static_cast<LayoutGroup*>(c.get()), own.size(), 0});
    }
  }
  std::uint64_t key = 0;
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    key = mix(key, reinterpret_cast<std::uintptr_t>(child.get()));
    visit(*child, own, walk, collect);
  }
  if (groupIndex != SIZE_MAX) {
    GroupVisit& g = walk.groups[groupIndex];
    g.size = own.size();  // the rectangle may come after the group on the object
    g.childrenKey = key;
    // A new group remembers a size of (-1, -1), so it counts as changed on its first walk.
    if (g.group->lastLayoutSize() != g.size || g.group->lastChildrenKey() != key) walk.changed = true;
  }
}

}  // namespace

void LayoutRebuilder::markDirty() {
  if (!gRunning) gDirty = true;
}

// Looks only at the direct parent, and a root object marks nothing. One enabled controller is
// enough, as the flag covers all layout.
void LayoutRebuilder::markDirty(const SceneObject& object) {
  const SceneObject* parent = object.parent();
  if (!parent) return;
  for (const auto& c : parent->components())
    if (dynamic_cast<const LayoutController*>(c.get()) && c->isActiveAndEnabled()) {
      markDirty();
      return;
    }
}

bool LayoutRebuilder::dirty() { return gDirty; }
void LayoutRebuilder::clearDirty() { gDirty = false; }
bool LayoutRebuilder::running() { return gRunning; }

void LayoutRebuilder::run(Canvas& canvas, bool force) {
  const SceneObject& root = canvas.sceneObject();
  if (!root.activeInHierarchy()) return;
  Walk walk;
  // Walks even when no layout is due, because this is also what syncs the rectangles.
  visit(root, {}, walk, true);
  if (walk.groups.empty() || !(force || gDirty || walk.changed)) return;

  // Setters called by the sweeps may mark layout dirty; this flag keeps them from requesting
  // another run.
  gRunning = true;
  for (auto it = walk.elements.rbegin(); it != walk.elements.rend(); ++it) (*it)->measureHorizontal();
  for (GroupVisit& g : walk.groups) g.group->arrangeHorizontal();
  for (auto it = walk.elements.rbegin(); it != walk.elements.rend(); ++it) (*it)->measureVertical();
  for (GroupVisit& g : walk.groups) g.group->arrangeVertical();
  gRunning = false;
  ++UiStats::get().layoutRuns;

  // Children resized by a group move their own children: one more sync pass, then
  // remember what every group was laid out for.
  Walk after;
  visit(root, {}, after, true);
  // Uses the sizes from the second walk, because a nested group may have been resized during the
  // run. Storing the earlier size would make the next walk see a change and run again.
  for (const GroupVisit& g : after.groups) g.group->noteLaidOut(g.size, g.childrenKey);
}

// Does nothing for an object without a root canvas. gDirty stays as it was, so an earlier request
// still holds for the regular run.
void LayoutRebuilder::forceRebuild(const SceneObject& object) {
  if (Canvas* c = Canvas::rootCanvasOf(object)) {
    c->refreshFromScreen();
    run(*c, true);
  }
}

}  // namespace eng
