#pragma once
// UI_ButtonTab: one tab of the menu's bottom bar, standing for one main screen (uiType).
// The tab group owns the click and the highlight; the tab finds its parts by name on
// creation: the image and button on itself, the text on child "Name", child "Icon" and
// the image on "Icon/IconImage".
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"

namespace farshot {

class UI_ButtonTab : public eng::Component {
 public:
  enum class UIType : int { GameLevel = 0, Hunt = 1, Battle = 2, Arsenal = 3, Store = 4 };

  eng::Color highlightColor{0, 1, 0, 1};
  eng::Color standardColor = eng::Color::white();
  eng::Ref<eng::Image> background;
  eng::Ref<eng::Image> iconImage;
  eng::Ref<GUI_Button> button;
  eng::Ref<eng::Text> nameUI;
  eng::Ref<eng::SceneObject> iconUI;
  int m_id = 0;
  UIType uiType = UIType::GameLevel;

  int id() const { return m_id; }

  void onCreate() override { FindParts(); }
  void SetID(int id) { m_id = id; }
  // Undoes ClearHighlight: the tab's look as the scene made it (taken on creation).
  // highlightColor is scene data that no operation applies.
  void Highlight();
  void ClearHighlight();
  // The bar's sizes are not applied: tab places and sizes are scene data.
  void SetSize(float width, float high);
  void SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent);

 private:
  void FindParts();
  void KeepSceneLook();

  bool keptLook_ = false;
  eng::Color backgroundColor_, nameColor_, iconImageColor_;
  glm::vec3 iconPosition_{0}, iconScale_{1};
};

}  // namespace farshot
