#pragma once
// Dropdown: picks one of a list of option texts. The caption shows the chosen option; a
// click opens the list, a copy of `listTemplate` (an inactive child set up in the scene)
// with one copy of its item per option, and choosing an item sets value, raises
// onValueChanged and closes the list. The item is the Toggle at or above `itemText`
// inside the template; its text is set to the option. Owned by its object.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace eng {

class RectTransform;
class SceneObject;
class Text;

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  using OnValueChanged = Event<void(int)>;
  OnValueChanged onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  void options(std::vector<std::string> list);
  void addOptions(const std::vector<std::string>& list);
  void clearOptions();

  // Index of the chosen option, kept inside the list (0 when it is empty).
  int value() const { return value_; }
  void value(int index);
  void setValueWithoutNotify(int index);
  void refreshShownValue();

  Text* captionText() const { return captionText_.get(); }
  void captionText(Text* t);
  RectTransform* listTemplate() const { return listTemplate_.get(); }
  void listTemplate(RectTransform* t) { listTemplate_ = t; }
  Text* itemText() const { return itemText_.get(); }
  void itemText(Text* t) { itemText_ = t; }

  void show();
  void hide();
  bool isExpanded() const { return static_cast<bool>(list_); }
  // The open list's object (absent when closed).
  SceneObject* list() const { return list_.get(); }

  void onPointerClick(const PointerEventData& event) override;
  void onCreate() override;
  void onDisable() override;

  static void registerType();

 private:
  int clampIndex(int index) const;
  void set(int index, bool notify);
  void choose(int index);

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  Ref<RectTransform> listTemplate_;
  Ref<Text> itemText_;
  Ref<SceneObject> list_;
  bool reported_ = false;
};

}  // namespace eng
