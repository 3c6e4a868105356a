/*
 * Passes the toolkit button's base click on to one game-level event and swaps materials to show
 * graying. onCreate subscribes OnClick to the base event and fills in the label and materials
 * still unset. From then on each base click runs OnClick, where buttonEventState decides whether
 * the game handler is raised. The gray methods change material and state together, and SetActive
 * adds the object's visibility.
 */
#include "kit/widgets/gui_button.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"

namespace farshot {

GUI_MaterialPtr GUI_Button::LoadMaterial(const char* name) {
  GUI_MaterialPtr m = eng::UiAssets::tryMaterial(name);
  if (!m) {
    // One line per name and content folder, not one per button.
    static std::set<std::string, std::less<>> reported;
    static std::uint64_t reportedFor = 0;
    // A new content generation empties the set, so a name that is still missing gets logged again.
    if (reportedFor != eng::contentRootGeneration()) {
      reported.clear();
      reportedFor = eng::contentRootGeneration();
    }
    if (reported.emplace(name).second)
      eng::log::error("GUI_Button: material resource '", name,
                      "' not found; buttons draw with the UI default");
  }
  return m;
}

eng::Text* GUI_Button::FindText(eng::SceneObject& object) {
  return object.getComponentInChildren<eng::Text>(true);
}

void GUI_Button::onCreate() {
  eng::Button::onCreate();
  onClick.add(this, &GUI_Button::OnClick);
  if (!buttonText) buttonText = FindText(sceneObject());
  if (!buttonDefulMaterial) buttonDefulMaterial = LoadMaterial(kDefulMaterialName);
  if (!buttonGrayMaterial) buttonGrayMaterial = LoadMaterial(kGrayMaterialName);
}

void GUI_Button::SetNewListener(OnGUI_ButtonEventClick::Function action) {
  // The clear comes before the test, so an empty action leaves the button with no handler at all.
  onButtonEventClick.clear();
  if (action) onButtonEventClick.add(std::move(action));
}

void GUI_Button::OnClick() {
  // A click without a handler returns here too, so handledClicks_ counts only clicks that were
  // passed on.
  if (buttonEventState != GUI_ButtonEventState::RuntimeOnly || onButtonEventClick.empty()) return;
  ++handledClicks_;
  onButtonEventClick.raise(&sceneObject());
}

void GUI_Button::SetText(const std::string& text) {
  // Looks again when no label is held, so this also works before onCreate has run or when the text
  // was added later.
  if (!buttonText) buttonText = FindText(sceneObject());
  if (eng::Text* t = buttonText.get()) t->text(text);
}

void GUI_Button::SetGrayShader() {
  // Without a target graphic the look stays as it is, but the state below still blocks the
  // handler.
  if (eng::Graphic* g = targetGraphic()) g->material(buttonGrayMaterial);
  buttonEventState = GUI_ButtonEventState::Off;
}

void GUI_Button::CancelGrayShader() {
  if (eng::Graphic* g = targetGraphic()) g->material(buttonDefulMaterial);
  // Sets RuntimeOnly whatever the state was before the graying; the earlier value is not kept.
  buttonEventState = GUI_ButtonEventState::RuntimeOnly;
}

void GUI_Button::SetActive(bool active) {
  if (active) {
    // Showing the button also ungrays it, so to show a gray one call SetGrayShader after
    // SetActive(true).
    CancelGrayShader();
    sceneObject().setActive(true);
  } else {
    SetGrayShader();
    sceneObject().setActive(false);
  }
}

FARSHOT_REGISTER(GUI_Button) {
  eng::registerEnum<GUI_ButtonEventState>({{"Off", GUI_ButtonEventState::Off},
                                           {"EditorAndRuntime", GUI_ButtonEventState::EditorAndRuntime},
                                           {"RuntimeOnly", GUI_ButtonEventState::RuntimeOnly}});
  auto b = eng::registerComponent<GUI_Button>("GUI_Button");
  eng::Button::addFields(b);
  b.field("buttonEventState", &GUI_Button::buttonEventState)
      .field("buttonText", &GUI_Button::buttonText)
      .field("buttonDefulMaterial", &GUI_Button::buttonDefulMaterial)
      .field("buttonGrayMaterial", &GUI_Button::buttonGrayMaterial);
}

}  // namespace farshot
