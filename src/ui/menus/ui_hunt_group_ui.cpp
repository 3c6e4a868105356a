/*
 * Registers the group button component under its own name, with m_id as its one field.
 */
#include "ui/menus/ui_hunt_group_ui.h"

#include "engine/scene/type_registry.h"

namespace farshot {

FARSHOT_REGISTER(UI_Hunt_GroupUI) {
  eng::registerComponent<UI_Hunt_GroupUI>("UI_Hunt_GroupUI").field("m_id", &UI_Hunt_GroupUI::m_id);
}

}  // namespace farshot
