#pragma once
// GUI_TextBox: a caption with an optional icon, an optional icon value and a "more"
// button. An empty icon value hides its text (and a later value does not show it again:
// the scene decides where it is visible). Every part is optional. Owned by its object.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "kit/widgets/gui_button.h"

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace farshot {

class GUI_TextBox : public eng::Component {
 public:
  eng::Ref<eng::Image> textIcon;
  eng::Ref<eng::Text> valueText;
  eng::Ref<eng::Text> iconValueText;
  eng::Ref<GUI_Button> moreButton;

  void SetIcon(std::shared_ptr<const eng::Sprite> sprite);
  void SetText(const std::string& value) { SetText(value, ""); }
  void SetText(const std::string& value, const std::string& iconValue);
  // Replaces the more button's handlers, as GUI_Button::SetNewListener.
  void AddButtonListener(GUI_Button::OnGUI_ButtonEventClick::Function listener);
};

}  // namespace farshot
