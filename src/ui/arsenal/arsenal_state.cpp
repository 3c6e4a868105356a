// The "arsenal" section of --state-out: the equipment the next level plays with (the game
// controller's slots, kept across scene loads) and, while the menu is up, what the arsenal
// screen shows.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/scene/type_registry.h"
#include "match/game_controller.h"
#include "shooter/shooting_bullet.h"
#include "shooter/shooting_gun.h"
#include "shooter/shooting_red_dot.h"
#include "ui/arsenal/ui_arsenal_manager_ui.h"
#include "ui/arsenal/ui_arsenal_preview_drag.h"
#include "ui/ui_widgets.h"

namespace farshot {
namespace {

// Writes the name of the object that carries the slot's component, or null for an empty slot.
template <class Item>
nlohmann::json slotName(const eng::Ref<Item>& slot) {
  const Item* item = slot.get();
  return item ? nlohmann::json(item->sceneObject().name()) : nlohmann::json(nullptr);
}

nlohmann::json text(const eng::Ref<eng::Text>& label) {
  return label ? nlohmann::json(label->text()) : nlohmann::json(nullptr);
}

// The slots are static members of GameController, so they are written first and need no screen.
// "present" tells a reader whether the remaining keys exist at all: without a screen the function
// stops there.
void writeArsenal(nlohmann::json& out) {
  out["gun"] = slotName(GameController::gunPrefab);
  out["redDot"] = slotName(GameController::redDotPrefab);
  out["bullet"] = slotName(GameController::bulletPrefab);
  const UI_ArsenalManagerUI* screen = UI_ArsenalManagerUI::instance();
  out["present"] = screen != nullptr;
  if (!screen) return;
  out["shown"] = screen->sceneObject().activeInHierarchy();
  out["pageID"] = screen->pageID;
  out["itemID"] = screen->itemID;
  out["pageNameText"] = text(screen->pageNameText);
  out["propertyValueText"] = text(screen->propertyValueText);
  const GUI_Button* buy = screen->buyButton.get();
  const GUI_Button* choose = screen->chooseButton.get();
  // This is the button's own flag, while "shown" above asks for the whole hierarchy. The button
  // can therefore be reported as shown while the screen itself is hidden. A missing button counts
  // as not shown.
  out["buyShown"] = buy && buy->sceneObject().activeSelf();
  out["chooseShown"] = choose && choose->sceneObject().activeSelf();
  const eng::SceneObject* model = screen->curShowModel.get();
  out["model"] = model ? nlohmann::json(model->name()) : nlohmann::json(nullptr);
  // The yaw is read from the drag component found at or below the screen's object; without one it
  // is null, which differs from a yaw of 0.
  const auto* drag = screen->sceneObject().getComponentInChildren<UI_Arsenal_PreviewDrag>();
  out["modelYaw"] = drag ? nlohmann::json(drag->yaw()) : nlohmann::json(nullptr);
}

}  // namespace

FARSHOT_REGISTER(ArsenalState) { eng::StateOut::add("arsenal", writeArsenal); }

}  // namespace farshot
