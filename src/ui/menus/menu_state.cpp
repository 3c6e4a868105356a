// The "menu" section of --state-out: what the menu scene's frame shows the player (the open
// tab, the top bar, the tip banner, the settings panel and its scheme list, where the level
// tiles sit on screen), the store's free-gold offer, the backdrop and the random picture of the menu and loading screens,
// on the loading screen its bar, and in a level whether the button
// scheme's on-screen controls are up (the scheme chosen in the menu). Absent parts are left out.
#include <nlohmann/json.hpp>
#include <typeindex>

#include "effects/game_background_renderer.h"
#include "effects/random_sprite.h"
#include "engine/app/state_out.h"
#include "engine/render/sprite.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shooter/ui_game_operating_ui.h"
#include "ui/menus/game_scene_manager.h"
#include "ui/flow/load_scene_controller.h"
#include "ui/menus/ui_button_tab_group.h"
#include "ui/menus/ui_game_level_level_icon.h"
#include "ui/menus/ui_game_level_list_ui.h"
#include "ui/menus/ui_game_setting_ui.h"
#include "ui/menus/ui_main_top_ui.h"
#include "ui/menus/ui_key_binding_rows.h"
#include "ui/menus/ui_progress_rows.h"
#include "ui/menus/ui_settings_rows.h"
#include "ui/store/ui_show_video_bouns_info.h"
#include "ui/store/ui_store_video_gold_ui.h"
#include "ui/menus/ui_tips_ui.h"
#include "ui/menus/ui_toggle_icon.h"
#include "ui/flow/ui_safe_area.h"

namespace farshot {
namespace {

// Gives the label's text, or JSON null when the reference is empty, so a missing label shows up as
// a null value under its key. Works for any type with a text() method.
template <class T>
nlohmann::json textOf(const eng::Ref<T>& label) {
  const T* t = label.get();
  return t ? nlohmann::json(t->text()) : nlohmann::json(nullptr);
}

// Pixel rectangle of an object, or null if it has no RectTransform to measure.
nlohmann::json pixels(const eng::SceneObject& o) {
  const eng::RectTransform* rt = o.getComponent<eng::RectTransform>();
  if (!rt) return nullptr;
  const eng::UiRect r = rt->pixelRect();
  // Every inner pair starts with a string, so nlohmann::json builds an object from this list and
  // not an array.
  return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// Gives the name under which the enum value is registered. If the enum or the value has no
// registered name, the number is written as text instead, for example "3", so the output still
// tells the tabs apart.
std::string tabName(UI_ButtonTab::UIType type) {
  const eng::EnumNames* names = eng::enums::find(typeid(UI_ButtonTab::UIType));
  const auto* entry = names ? names->byValue(static_cast<std::int64_t>(type)) : nullptr;
  return entry ? entry->first : std::to_string(static_cast<int>(type));
}

void writeTopBar(nlohmann::json& out, eng::World& world) {
  const UI_MainTopUI* top = world.findComponent<UI_MainTopUI>();
  if (!top) return;
  // Indexing creates the key, so this has to follow the early return above; otherwise a scene
  // without a top bar would get a null topBar entry.
  nlohmann::json& t = out["topBar"];
  t["gold"] = textOf(top->goldText);
  t["level"] = textOf(top->levelText);
  t["exp"] = textOf(top->expText);
  const eng::Slider* bar = top->expScrollbar.get();
  t["expBar"] = bar ? nlohmann::json(bar->value()) : nlohmann::json(nullptr);
}

// Reports the panel whether it is open or not: its active state is written as "shown" and is not a
// condition for the rest. Missing labels become null, while missing switches leave their keys out.
void writeSettings(nlohmann::json& out) {
  const UI_GameSettingUI* panel = UI_GameSettingUI::instance();
  if (!panel) return;
  nlohmann::json& s = out["settingsPanel"];
  s["shown"] = panel->sceneObject().activeInHierarchy();
  if (const eng::Dropdown* d = panel->dropdown.get()) {
    s["scheme"] = d->captionText() ? nlohmann::json(d->captionText()->text()) : nlohmann::json(nullptr);
    s["schemeOptions"] = d->options();
    s["schemeListOpen"] = d->isExpanded();
  }
  if (const eng::Toggle* t = panel->soundToggle.get()) s["sound"] = t->isOn();
  if (const eng::Toggle* t = panel->musicToggle.get()) s["music"] = t->isOn();
  s["safeAreaInset"] = UI_SafeArea::inset();
  // The picture each switch shows beside it: it must say the same as the switch.
  for (const UI_ToggleIcon* icon : panel->sceneObject().getComponentsInChildren<UI_ToggleIcon>(true)) {
    // An icon is matched to its switch by comparing the toggles the two refer to, not by object
    // name. An icon that belongs to neither the sound nor the music switch gets no key and is
    // skipped.
    const char* key = icon->toggle.get() == panel->soundToggle.get() ? "soundIcon"
                      : icon->toggle.get() == panel->musicToggle.get() ? "musicIcon"
                                                                       : nullptr;
    if (key) s[key] = icon->showsOn() ? "on" : "off";
  }
  if (const eng::World* world = eng::World::currentOrNull())
    if (const UI_SettingsRows* rows = world->findComponent<UI_SettingsRows>(true)) {
      // Nested in settingsPanel, so the rows are reported only when the panel's singleton exists
      // too.
      nlohmann::json& r = s["rows"];
      r["windowSize"] = textOf(rows->windowSizeText);
      r["quality"] = textOf(rows->qualityText);
      if (const eng::Toggle* t = rows->vsyncToggle.get()) r["vsync"] = t->isOn();
      if (const eng::Toggle* t = rows->fullscreenToggle.get()) r["fullscreen"] = t->isOn();
      // The progress and key binding parts are looked up on the object that holds UI_SettingsRows;
      // moved to a child object, they would drop out of the output.
      if (const auto* progress = rows->sceneObject().getComponent<UI_ProgressRows>())
        r["progress"] = {{"reset", textOf(progress->resetText)}, {"armed", progress->armed()}, {"note", progress->note()}};
      if (const auto* keys = rows->sceneObject().getComponent<UI_KeyBindingRows>()) {
        r["waiting"] = keys->waitingSlot();
        // What each binding row shows.
        nlohmann::json& shown = r["keys"];
        // The cast below relies on the DesktopAction values running from 0 to kDesktopActionCount
        // - 1 without gaps.
        for (int a = 0; a < kDesktopActionCount; ++a) {
          const auto action = static_cast<DesktopAction>(a);
          nlohmann::json labels = nlohmann::json::array();
          for (int slot = 0; slot < KeyBindings::kSlots; ++slot) {
            // The label is found by its path below the rows object: an action named Fire would
            // have its first slot at KeysFire/Slot0/Value. If those scene objects are renamed, the
            // entries turn to null without an error.
            const eng::SceneObject* o = keys->rows.get() ? keys->rows->find("Keys" + std::string(KeyBindings::actionName(action)) +
                                                                             "/Slot" + std::to_string(slot) + "/Value")
                                                         : nullptr;
            const eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
            // A missing label still adds a null, so each array has kSlots entries and an entry's
            // index is its slot number.
            labels.push_back(t ? nlohmann::json(t->text()) : nlohmann::json(nullptr));
          }
          shown[std::string(KeyBindings::actionName(action))] = labels;
        }
        // The list's vertical offset, which shows how far it has been scrolled.
        if (const eng::SceneObject* list = keys->rows.get())
          if (const auto* rt = list->getComponent<eng::RectTransform>()) r["scroll"] = rt->anchoredPosition().y;
      }
    }
}

// Unlike the settings panel, a level list that is not active is left out altogether.
void writeLevelList(nlohmann::json& out) {
  const UI_GameLevelListUI* list = UI_GameLevelListUI::instance();
  if (!list || !list->sceneObject().activeInHierarchy()) return;
  nlohmann::json& l = out["levelList"];
  if (const GUI_ScrollChildCenter* carousel = list->childCenter.get()) l["carousel"] = pixels(carousel->sceneObject());
  // Made an array up front, so a list without icons is written as [] and not as null.
  nlohmann::json icons = nlohmann::json::array();
  for (const auto& ref : list->icons())
    if (const UI_GameLevel_LevelIcon* icon = ref.get())
      icons.push_back({{"name", icon->sceneObject().name()}, {"rect", pixels(icon->sceneObject())}});
  l["icons"] = icons;
  if (const eng::Transform* flash = list->lastFlash.get()) l["flash"] = pixels(flash->sceneObject());
}

// Builds the whole section. Each block looks for its own component and adds keys only if it finds
// one, so one function serves the menu, the loading screen and a level. Without a world nothing is
// added.
void writeMenu(nlohmann::json& out) {
  eng::World* world = eng::World::currentOrNull();
  if (!world) return;
  // currentButtonID() is static and can be called with no tab bar around, so the presence of the
  // group decides whether a tab is reported.
  if (world->findComponent<UI_ButtonTabGroup>()) out["tab"] = tabName(UI_ButtonTabGroup::currentButtonID());
  writeTopBar(out, *world);
  if (const UI_TipsUI* tips = UI_TipsUI::instance())
    out["tips"] = {{"shown", tips->sceneObject().activeInHierarchy()}, {"text", textOf(tips->text)}};
  writeSettings(out);
  if (const UI_Store_VideoGoldUI* offer = world->findComponent<UI_Store_VideoGoldUI>()) {
    // The reward and the count left come from a second component on the offer's object; without it
    // both are null while the rest of the offer is still written.
    const auto* info = offer->sceneObject().getComponent<UI_ShowVideoBounsInfo>();
    out["videoGold"] = {{"shown", offer->sceneObject().activeInHierarchy()},
                        {"reward", info ? textOf(info->getCountText) : nlohmann::json(nullptr)},
                        {"left", info ? textOf(info->countText) : nlohmann::json(nullptr)},
                        {"lastTip", offer->lastTip}};
  }
  writeLevelList(out);
  if (const UI_GameOperatingUI* controls = world->findComponent<UI_GameOperatingUI>())
    if (const eng::SceneObject* buttons = controls->buttonUI.get())
      out["operatingButtonsShown"] = buttons->activeInHierarchy();
  if (const GameSceneManager* manager = world->findComponent<GameSceneManager>()) {
    nlohmann::json panels = nlohmann::json::object();
    // Holds pointers to the manager's references, each paired with its output key. MenuPanel is
    // not in the list, as the manager's operations never switch it.
    const std::pair<const char*, const eng::Ref<eng::SceneObject>*> named[] = {
        {"LvlSlctnPopup", &manager->LvlSlctnPopup}, {"shopPopup", &manager->shopPopup},
        {"menuPopup", &manager->menuPopup},         {"LevelSelection", &manager->LevelSelection},
        {"weaponSelection", &manager->weaponSelection}, {"StorePanel", &manager->StorePanel}};
    // activeSelf() gives the panel's own switch, the one GameSceneManager sets, even while a
    // parent is hidden. An absent panel gets no key.
    for (const auto& [name, panel] : named)
      if (const eng::SceneObject* o = panel->get()) panels[name] = o->activeSelf();
    out["sceneManager"] = {{"panels", panels}, {"lastOpenedLink", manager->lastOpenedLink}};
  }
  if (const GameBackgroundRenderer* backdrop = world->findComponent<GameBackgroundRenderer>()) {
    const eng::MeshFilter* quad = backdrop->m_backgroundMesh.get();
    // A vertex count of 0 means that the mesh filter or its mesh is missing.
    out["backdrop"] = {{"object", backdrop->sceneObject().name()},
                       {"quadVertices", quad && quad->sharedMesh() ? quad->sharedMesh()->vertexCount() : 0}};
  }
  if (const RandomSprite* random = world->findComponent<RandomSprite>()) {
    const eng::SpriteRenderer* r = random->spriteRender.get();
    // Null when the component is there but has no renderer or no sprite yet.
    out["randomSprite"] = r && r->sprite() ? nlohmann::json(r->sprite()->name()) : nlohmann::json(nullptr);
  }
  if (const LoadSceneController* load = world->findComponent<LoadSceneController>()) {
    const eng::Slider* bar = load->slider.get();
    // The target is a static member, set by LoadScene() before the loading scene is opened, so it
    // does not depend on this controller object.
    out["loading"] = {{"target", LoadSceneController::loadSceneName},
                      {"bar", bar ? nlohmann::json(bar->value()) : nlohmann::json(nullptr)}};
  }
}

}  // namespace

// Registers no component, only the function that writes the section.
FARSHOT_REGISTER(MenuState) { eng::StateOut::add("menu", writeMenu); }

}  // namespace farshot
