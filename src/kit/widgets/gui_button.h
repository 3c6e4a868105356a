#pragma once
// GUI_Button: the button every screen uses. On top of the toolkit's Button (its own
// onClick, interactable switch and target graphic) it raises a code-level click event
// that hands the handler the button's own scene object, so one handler can serve several
// buttons. A grayed button shows the gray material and stops reaching the game handler,
// but its base click still fires (its click sound still plays). Graying never touches the
// interactable switch. Owned by its object; the event system delivers the clicks.
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"

namespace eng {
class Material;
class Text;
}  // namespace eng

namespace farshot {

// When onButtonEventClick is called: only RuntimeOnly lets clicks through.
enum class GUI_ButtonEventState : int { Off = 0, EditorAndRuntime = 1, RuntimeOnly = 2 };

using GUI_MaterialPtr = std::shared_ptr<const eng::Material>;

class GUI_Button : public eng::Button {
 public:
  using OnGUI_ButtonEventClick = eng::Event<void(eng::SceneObject*)>;

  static constexpr const char* kDefulMaterialName = "Olo_ButtonDefulMaterial";
  static constexpr const char* kGrayMaterialName = "Olo_ButtonGrayMaterial";

  // Every game button shrinks a little under the finger.
  GUI_Button() { pressScale_ = 0.94f; }

  OnGUI_ButtonEventClick onButtonEventClick;
  GUI_ButtonEventState buttonEventState = GUI_ButtonEventState::RuntimeOnly;
  eng::Ref<eng::Text> buttonText;
  GUI_MaterialPtr buttonDefulMaterial;
  GUI_MaterialPtr buttonGrayMaterial;

  // Drops every handler and keeps `action` alone.
  void SetNewListener(OnGUI_ButtonEventClick::Function action);
  template <class T>
  void SetNewListener(T* target, void (T::*member)(eng::SceneObject*)) {
    onButtonEventClick.clear();
    onButtonEventClick.add(target, member);
  }
  void SetText(const std::string& text);
  void SetGrayShader();
  void CancelGrayShader();
  // true: restore the look and show the object; false: gray it and hide the object.
  void SetActive(bool active);
  // Listens on the base click event from creation on.
  void OnClick();

  // How often the game handler ran (the kit's state section reports it).
  int handledClicks() const { return handledClicks_; }

  void onCreate() override;

  // The two shared button materials by name; null (with one error line per name) when
  // the resource is missing, which the toolkit then draws with its default.
  static GUI_MaterialPtr LoadMaterial(const char* name);
  // The first UI text on `object` or below it, hidden ones included.
  static eng::Text* FindText(eng::SceneObject& object);

 private:
  int handledClicks_ = 0;
};

}  // namespace farshot
