#pragma once
// LayoutGroup: the base of components that place their object's child rectangles (the
// grid here; the game kit's auto grid and wheel; the tab bar). Owned by its object, which
// carries a RectTransform; the LayoutRebuilder calls the four steps (see there) on every
// group of a canvas whenever layout is dirty.
//
// What a group gets from this base:
//   padding and childAlignment (where leftover space goes); the child-control flags that
//   linear groups read; rectChildren(): the active child rectangles that take part, in
//   child order, collected by the base's measureHorizontal (a subclass calls it first);
//   startOffset(): where a run of children of a given size starts on an axis;
//   setChildAlongAxis(): places a child from the top-left edge on one axis and records
//   what the group drives; setLayoutInputForAxis(): the group's own min/preferred/flexible
//   size reported to its parent; markLayoutDirty() and setProperty() for setters.
// A group marks layout dirty when it is enabled or disabled and when its children change.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/text_layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace eng {

struct RectPadding {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectPadding&) const = default;
};

class LayoutGroup : public Component, public LayoutElement, public LayoutController {
 public:
  const RectPadding& padding() const { return padding_; }
  void padding(RectPadding p) { setProperty(padding_, p); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void childAlignment(TextAnchor a) { setProperty(childAlignment_, a); }
  bool childControlWidth() const { return childControlWidth_; }
  void childControlWidth(bool on) { setProperty(childControlWidth_, on); }
  bool childControlHeight() const { return childControlHeight_; }
  void childControlHeight(bool on) { setProperty(childControlHeight_, on); }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void childForceExpandWidth(bool on) { setProperty(childForceExpandWidth_, on); }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void childForceExpandHeight(bool on) { setProperty(childForceExpandHeight_, on); }

  RectTransform* rectTransform() const { return getComponent<RectTransform>(); }
  // Valid from this run's measureHorizontal to its end; raw pointers for that run only.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  // --- The four steps. The base collects rectChildren and reports zero sizes.
  void measureHorizontal() override;
  void measureVertical() override {}
  void arrangeHorizontal() override {}
  void arrangeVertical() override {}

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  void markLayoutDirty();

  void onEnable() override { markLayoutDirty(); }
  void onDisable() override;
  void onChildrenChanged() override { markLayoutDirty(); }

  template <class B>
  static void addFields(B& builder) {
    builder.field("padding", &LayoutGroup::padding_)
        .field("childAlignment", &LayoutGroup::childAlignment_)
        .field("childControlWidth", &LayoutGroup::childControlWidth_)
        .field("childControlHeight", &LayoutGroup::childControlHeight_)
        .field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth_)
        .field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight_);
  }

  // Change detection for the rebuilder: the rectangle size and the active children at
  // the last run.
  glm::vec2 lastLayoutSize() const { return lastSize_; }
  std::uint64_t lastChildrenKey() const { return lastChildren_; }
  void noteLaidOut(glm::vec2 size, std::uint64_t childrenKey);

 protected:
  // 0 at the leading edge (left, top), 0.5 centre, 1 trailing, from childAlignment.
  float alignmentOnAxis(int axis) const;
  // Inset from the left (axis 0) or top (axis 1) edge at which a block of
  // `requiredSpaceWithoutPadding` starts: the leading padding plus the leftover space
  // weighted by the alignment. Negative leftover (too little room) moves it back.
  float startOffset(int axis, float requiredSpaceWithoutPadding) const;
  void setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Anchors the child to the left (axis 0) or top (axis 1) edge and places its edge `pos`
  // in from it; the second form also sets its size on that axis.
  void setChildAlongAxis(RectTransform& child, int axis, float pos);
  void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  // Records that this group drives these properties of the child (added to this run's).
  void drive(RectTransform& child, std::uint32_t properties);
  // For setters: stores a changed value and marks the layout dirty.
  template <class T>
  void setProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    markLayoutDirty();
  }

  RectPadding padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;

 private:
  std::vector<RectTransform*> rectChildren_;
  glm::vec2 totalMin_{0}, totalPreferred_{0}, totalFlexible_{0};
  glm::vec2 lastSize_{-1, -1};
  std::uint64_t lastChildren_ = 0;
  std::uint64_t drivenRun_ = 0;
};

}  // namespace eng
