/*
 * Passes content on to the icon, texts and button of a box. Each part is an optional reference,
 * and a call for an unset one does nothing.
 */
#include "kit/widgets/gui_text_box.h"

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace farshot {

void GUI_TextBox::SetIcon(std::shared_ptr<const eng::Sprite> sprite) {
  if (eng::Image* image = textIcon.get()) image->sprite(std::move(sprite));
}

void GUI_TextBox::SetText(const std::string& value, const std::string& iconValue) {
  if (eng::Text* icon = iconValueText.get()) {
    // An empty iconValue hides the text's whole object and leaves its string alone, whereas an
    // empty value is written like any other.
    if (iconValue.empty())
      icon->sceneObject().setActive(false);
    else
      icon->text(iconValue);
  }
  if (eng::Text* text = valueText.get()) text->text(value);
}

void GUI_TextBox::AddButtonListener(GUI_Button::OnGUI_ButtonEventClick::Function listener) {
  // SetNewListener clears first, so a second call replaces the earlier listener instead of joining
  // it.
  if (GUI_Button* b = moreButton.get()) b->SetNewListener(std::move(listener));
}

FARSHOT_REGISTER(GUI_TextBox) {
  eng::registerComponent<GUI_TextBox>("GUI_TextBox")
      .field("textIcon", &GUI_TextBox::textIcon)
      .field("valueText", &GUI_TextBox::valueText)
      .field("iconValueText", &GUI_TextBox::iconValueText)
      .field("moreButton", &GUI_TextBox::moreButton);
}

}  // namespace farshot
