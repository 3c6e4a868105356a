#pragma once
// CanvasGroup: one alpha, interactable and ray-cast switch for an object and everything
// below it (panels fade in and out through alpha). Groups nest by multiplying alpha and
// and-ing the switches, unless a group ignores its parents. Read by the canvas when it
// draws and by the event system when it ray casts; owned by its object.
#include "engine/core/component.h"

namespace eng {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void alpha(float a);
  bool interactable() const { return interactable_; }
  void interactable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void blocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void ignoreParentGroups(bool on);

  void onEnable() override;
  void onDisable() override;

  static void registerType();

 private:
  void refreshSelectables();

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// What the groups above and on an object allow (the object's own groups included).
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
class SceneObject;
GroupState groupStateOf(const SceneObject& object);
// Folds the enabled groups on one object into the state inherited from its parent.
GroupState applyGroups(const SceneObject& object, GroupState inherited);

}  // namespace eng
