#pragma once
// ToggleGroup: makes its toggles exclusive (one on at a time). Toggles join by naming the
// group (Toggle::group or the scene field) and take part while they are enabled and
// active. Owned by its object.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class Toggle;

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void allowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool anyTogglesOn() const;
  std::vector<Toggle*> activeToggles() const;
  // Turns every other member off (raising their onValueChanged when `notify`).
  void notifyToggleOn(Toggle& toggle, bool notify = true);

  void registerToggle(Toggle& toggle);
  void unregisterToggle(Toggle& toggle);

  static void registerType();

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
