/*
 * Switches a panel between its gray and normal look using lists taken at creation. onCreate notes
 * the images, the text and shadow colours and the two materials; the two shader methods then walk
 * those lists, and isGray lets each act only on a real change of state. Children added after
 * creation are not in the lists and keep their look.
 */
#include "kit/widgets/gui_materials.h"

#include "engine/core/scene_object.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

namespace farshot {

void GUI_Materials::onCreate() {
  images.clear();
  for (eng::Image* image : sceneObject().getComponentsInChildren<eng::Image>(true))
    images.emplace_back(image);
  for (eng::Text* text : sceneObject().getComponentsInChildren<eng::Text>(true))
    colorInfos.push_back({text->color(), text, nullptr});
  // A shadow's effect colour goes into the same field as a text's colour, so one loop can restore
  // both kinds.
  for (eng::Shadow* shadow : sceneObject().getComponentsInChildren<eng::Shadow>(true))
    colorInfos.push_back({shadow->effectColor(), nullptr, shadow});
  if (!buttonDefulMaterial) buttonDefulMaterial = GUI_Button::LoadMaterial(GUI_Button::kDefulMaterialName);
  if (!buttonGrayMaterial) buttonGrayMaterial = GUI_Button::LoadMaterial(GUI_Button::kGrayMaterialName);
}

void GUI_Materials::SetGrayShader() {
  if (isGray) return;
  for (const auto& ref : images)
    if (eng::Image* image = ref.get()) image->material(buttonGrayMaterial);
  for (const ColorInfo& info : colorInfos) {
    // The alpha is replaced as well, so a half-transparent text is fully opaque while gray.
    if (eng::Graphic* g = info.graphic.get()) g->color(kGrayTextColor);
    if (eng::Shadow* s = info.shadow.get()) s->effectColor(kGrayShadowColor);
  }
  isGray = true;
}

void GUI_Materials::CancelGrayShader() {
  // Without this guard, a call on a panel that was never grayed would overwrite colours and
  // materials changed since creation.
  if (!isGray) return;
  // The images' own materials were not noted: each image gets buttonDefulMaterial, whatever it had
  // before.
  for (const auto& ref : images)
    if (eng::Image* image = ref.get()) image->material(buttonDefulMaterial);
  for (const ColorInfo& info : colorInfos) {
    if (eng::Graphic* g = info.graphic.get()) g->color(info.defulColor);
    if (eng::Shadow* s = info.shadow.get()) s->effectColor(info.defulColor);
  }
  isGray = false;
}

FARSHOT_REGISTER(GUI_Materials) {
  eng::registerRecord<ColorInfo>("ColorInfo")
      .field("defulColor", &ColorInfo::defulColor)
      .field("graphic", &ColorInfo::graphic)
      .field("shadow", &ColorInfo::shadow);
  eng::registerComponent<GUI_Materials>("GUI_Materials")
      .field("isGray", &GUI_Materials::isGray)
      .field("images", &GUI_Materials::images)
      .field("colorInfos", &GUI_Materials::colorInfos)
      .field("buttonDefulMaterial", &GUI_Materials::buttonDefulMaterial)
      .field("buttonGrayMaterial", &GUI_Materials::buttonGrayMaterial);
}

}  // namespace farshot
