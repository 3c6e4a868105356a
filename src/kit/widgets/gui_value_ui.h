#pragma once
// GUI_ValueUI: one row of a stats panel — a background, an icon, a value text and, as the
// scene asks, an icon text, an action button and a bar (slider). SetWidth resizes the
// background and the bar together. Every part is optional. Owned by its object.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

namespace farshot {

class GUI_Button;

class GUI_ValueUI : public eng::Component {
 public:
  static constexpr float kBackgroundHeight = 60;
  static constexpr float kSliderHeight = 40;

  eng::Ref<eng::Image> background;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> valueText;
  eng::Ref<eng::Text> iconText;
  eng::Ref<GUI_Button> eventButton;
  eng::Ref<eng::Slider> slider;
  bool showIconText = false;
  bool showEventButton = false;
  bool showSlider = false;

  void SetValue(const std::string& value);
  void SetSliderValue(float value);
  void SetIconValue(const std::string& value);
  // Background (width + 12) x 60, bar (width - 20) x 40 (neither below 0).
  void SetWidth(int width);
  // Adds a parameterless callback to the button's base click.
  void SetButtonEvent(std::function<void()> callback);

  // Background 312 x 60 and bar 280 x 40, the sizes of SetWidth(300).
  void onCreate() override;
  // Hides the optional parts the scene does not show.
  void onStart() override;
};

}  // namespace farshot
