/*
 * Common ground for layout groups: gathers the children that take part, works out where a block of
 * them starts, and places them while recording which properties the group controls. A derived
 * group first calls measureHorizontal, hands its totals to setLayoutInputForAxis, and later uses
 * startOffset and setChildAlongAxis to arrange. Axis 0 is horizontal and axis 1 vertical
 * throughout.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"

namespace eng {

// Rebuilt on every run, so pointers to removed children do not linger. takesPartInLayout has
// already checked for a RectTransform, so no null enters the list.
void LayoutGroup::measureHorizontal() {
  rectChildren_.clear();
  for (const auto& child : sceneObject().children()) {
    if (!takesPartInLayout(*child)) continue;
    rectChildren_.push_back(child->getComponent<RectTransform>());
  }
}

// Releases only the children this group drives; one claimed by another driver keeps it.
void LayoutGroup::onDisable() {
  // The children keep their places but are nobody's to drive any more.
  for (const auto& child : sceneObject().children())
    if (auto* rt = child->getComponent<RectTransform>(); rt && rt->drivenBy().get() == this)
      rt->setDriven(nullptr, 0);
  markLayoutDirty();
}

// Uses the form without an object, because the other one looks for a group on the parent, and here
// the group itself needs the run.
void LayoutGroup::markLayoutDirty() { LayoutRebuilder::markDirty(); }

void LayoutGroup::noteLaidOut(glm::vec2 size, std::uint64_t childrenKey) {
  lastSize_ = size;
  lastChildren_ = childrenKey;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// For a width of 200, paddings of 10 and 10 and a block of 100, the surplus is 80; centred, the
// block starts at 10 + 40 = 50. Without a RectTransform the available size counts as 0.
float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding +
                         static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const RectTransform* rt = rectTransform();
  const float available = rt ? rt->rect().size()[axis] : 0.0f;
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

// Adds to the flags this group already holds, so placing a child on one axis keeps the claim on
// the other. Flags held under a different driver are not carried over.
void LayoutGroup::drive(RectTransform& child, std::uint32_t properties) {
  const std::uint32_t before = child.drivenBy().get() == this ? child.drivenProperties() : 0u;
  child.setDriven(this, before | properties);
}

// Passes the child's present sizeDelta as its size and leaves that property undriven, so the size
// stays the child's own.
void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
  drive(child, axis == 0 ? (kDrivenAnchoredPositionX | kDrivenAnchorMinX | kDrivenAnchorMaxX)
                         : (kDrivenAnchoredPositionY | kDrivenAnchorMinY | kDrivenAnchorMaxY));
  child.placeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  drive(child, axis == 0
                   ? (kDrivenAnchoredPositionX | kDrivenAnchorMinX | kDrivenAnchorMaxX | kDrivenSizeDeltaX)
                   : (kDrivenAnchoredPositionY | kDrivenAnchorMinY | kDrivenAnchorMaxY | kDrivenSizeDeltaY));
  child.placeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

FARSHOT_REGISTER(RectPadding) {
  registerRecord<RectPadding>("RectPadding")
      .field("left", &RectPadding::left)
      .field("right", &RectPadding::right)
      .field("top", &RectPadding::top)
      .field("bottom", &RectPadding::bottom);
}

}  // namespace eng
