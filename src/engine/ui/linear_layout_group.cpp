/*
 * Measures and places children with one pair of routines that serves both axes and both
 * directions. Measuring folds what each child asks for into the group's own min, preferred and
 * flexible totals and hands them to setLayoutInputForAxis. Arranging starts from the group's
 * totals on that axis, so measuring has to come first. Both steps ask childSizes, which keeps them
 * agreed on what a child wants.
 */
#include "engine/ui/linear_layout_group.h"

#include <algorithm>

#include "engine/scene/type_registry.h"
#include "engine/ui/layout_utility.h"

namespace eng {

void LinearLayoutGroup::measureHorizontal() {
  LayoutGroup::measureHorizontal();
  calcAlongAxis(0);
}

LinearLayoutGroup::ChildSizes LinearLayoutGroup::childSizes(const RectTransform& child, int axis) const {
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  ChildSizes s{};
  if (control) {
    s = {layoutMinSize(child, axis), layoutPreferredSize(child, axis), layoutFlexibleSize(child, axis)};
  } else {
    // Not controlled: the child's own size is all it asks for.
    s.min = s.preferred = child.sizeDelta()[axis];
    s.flexible = 0;
  }
  // Force expand gives a floor of 1, not a fixed share: 0 becomes 1, while 3 stays 3. It also
  // applies to a child that is not controlled, which then gets a wider slot but keeps its size.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void LinearLayoutGroup::calcAlongAxis(int axis) {
  const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  // True when the axis is not the one the children line up on: a row (vertical_ false) on axis 1,
  // or a column on axis 0.
  const bool across = vertical_ != (axis == 1);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  for (const RectTransform* child : rectChildren()) {
    const ChildSizes s = childSizes(*child, axis);
    if (across) {
      // Across the line the largest child decides. The totals start at pad, so a group without
      // children still asks for its padding.
      totalMin = std::max(s.min + pad, totalMin);
      totalPreferred = std::max(s.preferred + pad, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + spacing_;
      totalPreferred += s.preferred + spacing_;
      totalFlexible += s.flexible;
    }
  }
  // Each child added one spacing, which is one too many: three children 10 apart added 30 but have
  // gaps of 20. An empty group added none, so nothing may be taken off.
  if (!across && !rectChildren().empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  setLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void LinearLayoutGroup::setChildrenAlongAxis(int axis) {
  const RectTransform* self = rectTransform();
  const float size = self ? self->rect().size()[axis] : 0.0f;
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  const float alignment = alignmentOnAxis(axis);
  const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const bool across = vertical_ != (axis == 1);
  // A child that is not controlled keeps its sizeDelta and is aligned inside its slot: a 60 wide
  // child in a slot of 100 with alignment 0.5 moves in by 20.
  auto place = [&](RectTransform& child, float pos, float childSize) {
    if (control) {
      setChildAlongAxis(child, axis, pos, childSize);
    } else {
      setChildAlongAxis(child, axis, pos + (childSize - child.sizeDelta()[axis]) * alignment);
    }
  };
  if (across) {
    const float inner = size - pad;
    for (RectTransform* child : rectChildren()) {
      const ChildSizes s = childSizes(*child, axis);
      // With size 200, pad 20, min 50 and preferred 80, a child gets 80, or 180 when it is
      // flexible. The inner std::max calls keep the upper bound from falling below s.min, which
      // std::clamp requires.
      const float required =
          std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : std::max(s.min, s.preferred));
      place(*child, startOffset(axis, required), required);
    }
    return;
  }
  const float totalMin = minSize(axis), totalPreferred = preferredSize(axis),
              totalFlexible = flexibleSize(axis);
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float perFlexible = 0;
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    // With no flexible child the whole block is shifted by the alignment. Otherwise the surplus is
    // split per flexible unit: 60 over a total of 3 gives 20 each.
    if (totalFlexible == 0)
      pos = startOffset(axis, totalPreferred - pad);
    else if (totalFlexible > 0)
      perFlexible = surplus / totalFlexible;
  }
  // Short of room: every child shrinks from preferred towards min by the same fraction.
  const float lerp = totalMin != totalPreferred
                         ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                         : 0.0f;
  for (RectTransform* child : rectChildren()) {
    const ChildSizes s = childSizes(*child, axis);
    // perFlexible stays 0 unless there is surplus, so shrinking and growing never mix. With min
    // 20, preferred 60 and lerp 0.5 the child gets 40.
    const float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
    place(*child, pos, childSize);
    pos += childSize + spacing_;
  }
}

void HorizontalLayoutGroup::registerType() {
  auto b = registerComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  LinearLayoutGroup::addFields(b);
}

void VerticalLayoutGroup::registerType() {
  auto b = registerComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  LinearLayoutGroup::addFields(b);
}

FARSHOT_REGISTER(LinearLayoutGroups) {
  HorizontalLayoutGroup::registerType();
  VerticalLayoutGroup::registerType();
}

}  // namespace eng
