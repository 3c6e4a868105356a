#pragma once
// LayoutOverride: scene data that replaces the sizes a child reports to its layout group
// (a negative value leaves that size to the child's other elements), or takes the child
// out of layout altogether (ignoreLayout). Answers with priority 1, above Image and Text.
#include "engine/core/component.h"
#include "engine/ui/layout_element.h"

namespace eng {

class LayoutOverride final : public Component, public LayoutElement {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void ignoreLayout(bool on);
  void minWidth(float v) { set(minWidth_, v); }
  void minHeight(float v) { set(minHeight_, v); }
  void preferredWidth(float v) { set(preferredWidth_, v); }
  void preferredHeight(float v) { set(preferredHeight_, v); }
  void flexibleWidth(float v) { set(flexibleWidth_, v); }
  void flexibleHeight(float v) { set(flexibleHeight_, v); }

  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }

  void onEnable() override;
  void onDisable() override;

  static void registerType();

 private:
  void set(float& field, float v);

  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace eng
