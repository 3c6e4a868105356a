// The "kit" section of --state-out: what a headless run needs to judge the kit's widgets
// in the running scene, each keyed by its object's path — buttons (call state, material
// shown, handler and sound counts), tweened UI graphics (colour, text), wheels and grids
// (their children's places) and carousels (content x, target, centred child).
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/widgets/gui_button.h"
#include "kit/widgets/gui_button_play_sound.h"
#include "kit/widgets/gui_materials.h"
#include "kit/widgets/gui_mi_light_list.h"
#include "kit/widgets/gui_milight.h"
#include "kit/layout/gui_scroll_child_center.h"
#include "kit/layout/olo_auto_grid_layout_group.h"
#include "kit/tweens/olo_tween_runtime.h"
#include "kit/layout/olo_wheel_layout_group.h"

namespace farshot {
namespace {

// Three decimals, so float noise never fails a comparison of places.
// (+ 0.0 turns a -0 into 0 in the JSON.)
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

// Four plain numbers in the braces make a JSON array, in the order r, g, b, a.
nlohmann::json colorJson(eng::Color c) { return {rounded(c.r), rounded(c.g), rounded(c.b), rounded(c.a)}; }

// Degrees in (-180, 180], so a turn of -90 reads -90 and not 270.
double degrees(float d) {
  // fmod keeps the sign of its input and stays within one turn, so a single correction is enough:
  // 270 becomes -90, -270 becomes 90, and -180 becomes 180.
  double r = std::fmod(static_cast<double>(d), 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return std::round(r * 1000.0) / 1000.0 + 0.0;
}

// Describes one object by its local place, so the numbers are relative to its parent and do not
// change when the whole layout is moved.
nlohmann::json placeJson(const eng::SceneObject& o) {
  // The sync has to come before the position is read; the size further down relies on it as well.
  if (const auto* rt = o.getComponent<eng::RectTransform>()) rt->sync();
  const glm::vec3 p = o.transform().localPosition();
  nlohmann::json out = {{"name", o.name()},
                        {"x", rounded(p.x)},
                        {"y", rounded(p.y)},
                        {"rotation", degrees(o.transform().localEulerAngles().z)}};
  // Only objects with a RectTransform get the width and height keys, so a reader must not expect
  // them on others.
  if (const auto* rt = o.getComponent<eng::RectTransform>()) {
    out["width"] = rounded(rt->width());
    out["height"] = rounded(rt->height());
  }
  return out;
}

nlohmann::json childPlaces(const eng::SceneObject& o) {
  // Starts as an array so that an object with no active children is written as [] and not null.
  nlohmann::json out = nlohmann::json::array();
  // Tests the child's own flag, so an inactive ancestor does not empty the list. Skipped children
  // leave no gap: with the second of three switched off, entry 1 is the third child.
  for (const auto& child : o.children())
    if (child->activeSelf()) out.push_back(placeJson(*child));
  return out;
}

// Gives the same empty name for a missing graphic and for a graphic without a material.
std::string materialName(const eng::Graphic* g) {
  if (!g) return "";
  auto m = g->material();
  return m ? m->name() : "";
}

// Fills the section one widget kind at a time. Each kind begins as an empty object, so its key is
// present even when the scene has no such widget. Entries are keyed by path, so if two components
// of a kind share a path, the one found later replaces the earlier.
void writeKit(nlohmann::json& out) {
  eng::World* world = eng::World::currentOrNull();
  // Without a world nothing is added, so even the empty groups are absent.
  if (!world) return;
  const eng::Scene& scene = world->activeScene();

  nlohmann::json buttons = nlohmann::json::object();
  for (GUI_Button* b : scene.findComponents<GUI_Button>(true)) {
    // The sound component is optional; a button without one reports 0 sounds, the same as one that
    // has not played yet.
    const GUI_ButtonPlaySound* sound = b->getComponent<GUI_ButtonPlaySound>();
    buttons[b->sceneObject().path()] = {{"buttonEventState", static_cast<int>(b->buttonEventState)},
                                        {"material", materialName(b->targetGraphic())},
                                        {"interactable", b->interactable()},
                                        {"handled", b->handledClicks()},
                                        {"sounds", sound ? sound->playedCount() : 0}};
  }
  out["buttons"] = std::move(buttons);

  nlohmann::json panels = nlohmann::json::object();
  for (GUI_Materials* m : scene.findComponents<GUI_Materials>(true))
    panels[m->sceneObject().path()] = {{"isGray", m->isGray}};
  out["panels"] = std::move(panels);

  nlohmann::json tweens = nlohmann::json::object();
  for (Olo_TweenRuntime* t : scene.findComponents<Olo_TweenRuntime>(true)) {
    // The two flags are written for each tween, while color and text are added only if the object
    // has the matching component.
    nlohmann::json entry = {{"isPlaying", t->isPlaying()}, {"enabled", t->enabled()}};
    if (const auto* g = t->getComponent<eng::Graphic>()) entry["color"] = colorJson(g->color());
    if (const auto* text = t->getComponent<eng::Text>()) entry["text"] = text->text();
    tweens[t->sceneObject().path()] = std::move(entry);
  }
  out["tweens"] = std::move(tweens);

  nlohmann::json wheels = nlohmann::json::object();
  for (Olo_WheelLayoutGroup* w : scene.findComponents<Olo_WheelLayoutGroup>(true))
    wheels[w->sceneObject().path()] = childPlaces(w->sceneObject());
  out["wheels"] = std::move(wheels);

  nlohmann::json grids = nlohmann::json::object();
  for (Olo_AutoGridLayoutGroup* g : scene.findComponents<Olo_AutoGridLayoutGroup>(true))
    grids[g->sceneObject().path()] = {{"cellSize", {rounded(g->cellSize().x), rounded(g->cellSize().y)}},
                                      {"minColumns", g->minColumns()},
                                      {"minRows", g->minRows()},
                                      {"children", childPlaces(g->sceneObject())}};
  out["grids"] = std::move(grids);

  nlohmann::json carousels = nlohmann::json::object();
  for (GUI_ScrollChildCenter* c : scene.findComponents<GUI_ScrollChildCenter>(true)) {
    const eng::RectTransform* content = c->content.get();
    // Synced before its x is read below, for the same reason as in placeJson.
    if (content) content->sync();
    // A carousel without content reports x as 0, which looks the same as content resting at 0.
    // Here children is the number of entries in childs, not a list of places as it is for wheels
    // and grids.
    carousels[c->sceneObject().path()] = {
        {"x", content ? rounded(content->transform().localPosition().x) : 0.0},
        {"targetX", rounded(c->targetPosition.x)},
        {"centered", c->CenteredIndex()},
        {"isDraging", c->isDraging},
        {"children", static_cast<int>(c->childs.size())}};
  }
  out["carousels"] = std::move(carousels);

  nlohmann::json marquees = nlohmann::json::object();
  for (GUI_MiLightList* list : scene.findComponents<GUI_MiLightList>(true)) {
    std::string lit;
    // One character per entry in list order, so a position in the string is an index into lights.
    // An empty reference counts as unlit: open, closed, empty, open gives "1001".
    for (const auto& ref : list->lights) lit += ref && ref->isOpen() ? '1' : '0';
    marquees[list->sceneObject().path()] = {{"lit", lit}, {"curLight", list->curLight}};
  }
  out["marquees"] = std::move(marquees);
}

}  // namespace

// Ties writeKit to the section name, so renaming "kit" here changes the key that readers of the
// output look up.
FARSHOT_REGISTER(KitState) { eng::StateOut::add("kit", writeKit); }

}  // namespace farshot
