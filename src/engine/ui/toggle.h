#pragma once
// Toggle: an on/off switch (sound, music). A click flips isOn while interactable; the
// `graphic` (the check mark) is enabled exactly while it is on. In a ToggleGroup at most
// one toggle is on, and unless the group allows switching off, the one that is on stays
// on when clicked. onValueChanged is raised with the new state whenever it changes.
// Owned by its object.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace eng {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  using OnValueChanged = Event<void(bool)>;
  OnValueChanged onValueChanged;

  bool isOn() const { return isOn_; }
  void isOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }

  Graphic* graphic() const { return graphic_.get(); }
  void graphic(Graphic* g);
  ToggleGroup* group() const { return group_.get(); }
  void group(ToggleGroup* g);

  void onPointerClick(const PointerEventData& event) override;
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void registerType();

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  // The group turning this one off because another came on.
  void setByGroup(bool on, bool notify);
  void showGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace eng
