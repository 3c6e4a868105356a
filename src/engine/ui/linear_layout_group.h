#pragma once
// Horizontal and vertical layout groups: children in a row (or a column) in child order,
// `spacing` apart, inside the padding. Along the row, children get their preferred sizes
// (between min and preferred when space is short) and share what is left by their
// flexible sizes; across it, they fill the row or keep their own size, aligned by
// childAlignment. The child-control flags of the base decide whether the group sets the
// children's sizes (control) and whether every child counts as flexible (force expand).
// Owned by its object; run by the LayoutRebuilder.
#include "engine/ui/layout_group.h"

namespace eng {

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void spacing(float s) { setProperty(spacing_, s); }

  void measureHorizontal() override;
  void measureVertical() override { calcAlongAxis(1); }
  void arrangeHorizontal() override { setChildrenAlongAxis(0); }
  void arrangeVertical() override { setChildrenAlongAxis(1); }

  template <class B>
  static void addFields(B& builder) {
    LayoutGroup::addFields(builder);
    builder.field("spacing", &LinearLayoutGroup::spacing_);
  }

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes childSizes(const RectTransform& child, int axis) const;
  void calcAlongAxis(int axis);
  void setChildrenAlongAxis(int axis);

  float spacing_ = 0;
  bool vertical_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
  static void registerType();
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
  static void registerType();
};

}  // namespace eng
