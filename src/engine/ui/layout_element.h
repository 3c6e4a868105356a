#pragma once
// LayoutElement: what a layout group asks of a child (and of another group) about its
// size along each axis. Implemented by the layout groups and by Image and Text; a
// LayoutOverride component on the object can replace any of the answers.
//
// Sizes are in the parent's local units. A flexible size is a share of the space left
// over once every child has its preferred size (0: takes none). A negative value means
// "no answer from this element", so a higher-priority element without an answer does
// not hide a lower one's.
//
// The layout pass calls measureHorizontal() on every element of a tree before it reads
// the widths, and measureVertical() after the widths have been set (a text wraps to its
// width before it tells its height).
namespace eng {

class LayoutElement {
 public:
  virtual ~LayoutElement() = default;
  virtual void measureHorizontal() {}
  virtual void measureVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }

  float minSize(int axis) const { return axis == 0 ? minWidth() : minHeight(); }
  float preferredSize(int axis) const { return axis == 0 ? preferredWidth() : preferredHeight(); }
  float flexibleSize(int axis) const { return axis == 0 ? flexibleWidth() : flexibleHeight(); }
};

// Sets sizes on a layout group's children: a group implements the two steps after its
// measuring (first horizontal, then vertical).
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void arrangeHorizontal() = 0;
  virtual void arrangeVertical() = 0;
};

}  // namespace eng
