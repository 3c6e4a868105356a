/*
 * Shows the safe-area inset as a named step and moves it to the next one. The value lives in
 * UI_SafeArea, not here, so show() reads it back after a change.
 */
#include "ui/menus/ui_safe_area_row.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "ui/flow/ui_safe_area.h"

namespace farshot {

void UI_SafeAreaRow::onStart() {
  if (auto* b = getComponent<GUI_Button>()) b->SetNewListener(this, &UI_SafeAreaRow::OnClick);
  show();
}

void UI_SafeAreaRow::Next() {
  UI_SafeArea::inset(UI_SafeArea::nextInset(UI_SafeArea::inset()));
  show();
}

// Upper bounds are inclusive: 40 is "Small", 41 to 80 "Medium", 81 "Large"; zero and below read
// "Off".
std::string UI_SafeAreaRow::stepName(int units) {
  if (units <= 0) return "Off";
  if (units <= 40) return "Small";
  if (units <= 80) return "Medium";
  return "Large";
}

void UI_SafeAreaRow::show() {
  if (eng::Text* t = valueText.get()) t->text(stepName(UI_SafeArea::inset()));
}

FARSHOT_REGISTER(UI_SafeAreaRow) {
  eng::registerComponent<UI_SafeAreaRow>("UI_SafeAreaRow").field("valueText", &UI_SafeAreaRow::valueText);
}

}  // namespace farshot
