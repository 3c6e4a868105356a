#include "ui/menus/ui_button_tab.h"

#include "engine/scene/type_registry.h"
#include "kit/tweens/olo_tween_runtime.h"

namespace farshot {
namespace {

constexpr float kDimmedIconScale = 0.7f;

// The selection motion: a timeline on the icon (its first track the scale, its second the
// place) and one on the name (an alpha track) carry the tab from its dimmed look to the
// scene's; without them the look changes at once.
void playSelection(eng::SceneObject* icon, const glm::vec3& scale, const glm::vec3& place, eng::Text* name,
                   float nameAlpha) {
  if (Olo_TweenRuntime* t = icon ? icon->getComponent<Olo_TweenRuntime>() : nullptr) {
    if (t->tweens.size() > 0) t->tweens[0].SetValue(glm::vec3(kDimmedIconScale), scale);
    if (t->tweens.size() > 1) t->tweens[1].SetValue(glm::vec3(0), place);
    t->Play();
    t->PlayAtTime(0);
  }
  if (Olo_TweenRuntime* t = name ? name->sceneObject().getComponent<Olo_TweenRuntime>() : nullptr) {
    t->SetFirstTweenValue(0.0f, nameAlpha);
    t->Play();
    t->PlayAtTime(0);
  }
}

// A tab dimmed while its selection motion still runs must not be brought back by it.
void stopSelection(eng::SceneObject* part) {
  Olo_TweenRuntime* t = part->getComponent<Olo_TweenRuntime>();
  if (t && t->isPlaying()) t->StopPlay();
}

}  // namespace

void UI_ButtonTab::FindParts() {
  eng::SceneObject& self = sceneObject();
  background = self.getComponent<eng::Image>();
  button = self.getComponent<GUI_Button>();
  eng::Transform* name = self.transform().find("Name");
  nameUI = name ? name->getComponent<eng::Text>() : nullptr;
  eng::Transform* icon = self.transform().find("Icon");
  iconUI = icon ? &icon->sceneObject() : nullptr;
  eng::Transform* iconImageObject = icon ? icon->find("IconImage") : nullptr;
  iconImage = iconImageObject ? iconImageObject->getComponent<eng::Image>() : nullptr;
}

void UI_ButtonTab::KeepSceneLook() {
  if (keptLook_) return;
  keptLook_ = true;
  if (eng::Image* b = background.get()) backgroundColor_ = b->color();
  if (eng::Text* n = nameUI.get()) nameColor_ = n->color();
  if (eng::SceneObject* icon = iconUI.get()) {
    iconPosition_ = icon->transform().localPosition();
    iconScale_ = icon->transform().localScale();
  }
  if (eng::Image* i = iconImage.get()) iconImageColor_ = i->color();
}

// A tab dimmed while another was selected would otherwise stay dimmed once selected,
// and the bar would show no selection at all.
void UI_ButtonTab::Highlight() {
  if (!nameUI) FindParts();
  if (!keptLook_) return;
  if (eng::Image* b = background.get()) b->color(backgroundColor_);
  if (eng::Text* n = nameUI.get()) n->color(nameColor_);
  if (eng::SceneObject* icon = iconUI.get()) {
    icon->transform().localPosition(iconPosition_);
    icon->transform().localScale(iconScale_);
  }
  if (eng::Image* i = iconImage.get()) i->color(iconImageColor_);
  playSelection(iconUI.get(), iconScale_, iconPosition_, nameUI.get(), nameColor_.a);
}

void UI_ButtonTab::ClearHighlight() {
  if (!background || !nameUI || !iconUI || !iconImage) FindParts();
  KeepSceneLook();
  if (eng::Image* b = background.get()) b->color(standardColor);
  if (eng::Text* n = nameUI.get()) {
    stopSelection(&n->sceneObject());
    eng::Color c = n->color();
    c.a = 0;
    n->color(c);
  }
  if (eng::SceneObject* icon = iconUI.get()) {
    icon->transform().localPosition({0, 0, 0});
    stopSelection(icon);
    icon->transform().localScale(glm::vec3(kDimmedIconScale));
  }
  if (eng::Image* i = iconImage.get()) i->color({0.7f, 0.7f, 0.7f, 1});
}

void UI_ButtonTab::SetSize(float, float) {
  if (!background) FindParts();
}

void UI_ButtonTab::SetNewListener(GUI_Button::OnGUI_ButtonEventClick::Function clickEvent) {
  if (!button) FindParts();
  if (GUI_Button* b = button.get()) b->SetNewListener(std::move(clickEvent));
}

FARSHOT_REGISTER(UI_ButtonTab) {
  using T = UI_ButtonTab::UIType;
  eng::registerEnum<T>({{"GameLevel", T::GameLevel},
                        {"Hunt", T::Hunt},
                        {"Battle", T::Battle},
                        {"Arsenal", T::Arsenal},
                        {"Store", T::Store}});
  eng::registerComponent<UI_ButtonTab>("UI_ButtonTab")
      .field("highlightColor", &UI_ButtonTab::highlightColor)
      .field("standardColor", &UI_ButtonTab::standardColor)
      .field("background", &UI_ButtonTab::background)
      .field("iconImage", &UI_ButtonTab::iconImage)
      .field("button", &UI_ButtonTab::button)
      .field("nameUI", &UI_ButtonTab::nameUI)
      .field("iconUI", &UI_ButtonTab::iconUI)
      .field("m_id", &UI_ButtonTab::m_id)
      .field("uiType", &UI_ButtonTab::uiType);
}

}  // namespace farshot
