/*
 * Drives one row of a panel through optional references that the scene fills in. Creation gives
 * the background and bar their default size, start hides the parts whose show flag is off, and the
 * setters then push values into whatever is present. Each setter tests its reference first, so a
 * row without a bar or a button takes the same calls as a full one.
 */
#include "kit/widgets/gui_value_ui.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"

namespace farshot {
namespace {

void resize(eng::Component* c, glm::vec2 size) {
  if (!c) return;
  if (auto* rt = c->getComponent<eng::RectTransform>()) rt->size(size);
}

void hide(eng::Component* c) {
  if (c) c->sceneObject().setActive(false);
}

}  // namespace

void GUI_ValueUI::onCreate() {
  resize(background.get(), {312, kBackgroundHeight});
  resize(slider.get(), {280, kSliderHeight});
}

// Only hides, never activates: a part the scene saved as inactive stays so even with its flag on.
void GUI_ValueUI::onStart() {
  if (!showIconText) hide(iconText.get());
  if (!showEventButton) hide(eventButton.get());
  if (!showSlider) hide(slider.get());
}

void GUI_ValueUI::SetWidth(int width) {
  const float w = static_cast<float>(width);
  // A row narrower than the bar's margins gets an empty bar, never a negative one.
  resize(background.get(), {std::max(0.0f, w + 12), kBackgroundHeight});
  // Width 10 gives 10 - 20 = -10, held at 0, while the background still gets 22.
  resize(slider.get(), {std::max(0.0f, w - 20), kSliderHeight});
}

void GUI_ValueUI::SetValue(const std::string& value) {
  if (eng::Text* t = valueText.get()) t->text(value);
}

void GUI_ValueUI::SetIconValue(const std::string& value) {
  if (eng::Text* t = iconText.get()) t->text(value);
}

void GUI_ValueUI::SetSliderValue(float value) {
  if (eng::Slider* s = slider.get()) s->value(value);
}

// An empty callback is refused here, since invoking an empty std::function throws.
void GUI_ValueUI::SetButtonEvent(std::function<void()> callback) {
  if (GUI_Button* b = eventButton.get(); b && callback) b->onClick.add(std::move(callback));
}

FARSHOT_REGISTER(GUI_ValueUI) {
  eng::registerComponent<GUI_ValueUI>("GUI_ValueUI")
      .field("background", &GUI_ValueUI::background)
      .field("icon", &GUI_ValueUI::icon)
      .field("valueText", &GUI_ValueUI::valueText)
      .field("iconText", &GUI_ValueUI::iconText)
      .field("eventButton", &GUI_ValueUI::eventButton)
      .field("slider", &GUI_ValueUI::slider)
      .field("showIconText", &GUI_ValueUI::showIconText)
      .field("showEventButton", &GUI_ValueUI::showEventButton)
      .field("showSlider", &GUI_ValueUI::showSlider);
}

}  // namespace farshot
