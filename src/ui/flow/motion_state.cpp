// The "motion" section of --state-out: every tween timeline on a visible UI object, by the
// object's path, with how far it has come (0..1), whether it still runs, and what it moves as
// shown now: the object's scale and its canvas group's alpha. Tests read it to prove a screen
// came in, a star popped or a banner faded, without timing anything.
#include <nlohmann/json.hpp>

#include "engine/app/state_out.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "kit/tweens/olo_tween_runtime.h"

namespace farshot {
namespace {

void addScene(const eng::Scene& scene, nlohmann::json& out) {
  for (const Olo_TweenRuntime* t : scene.findComponents<Olo_TweenRuntime>()) {
    const eng::SceneObject& o = t->sceneObject();
    if (!o.getComponent<eng::RectTransform>()) continue;
    nlohmann::json& m = out[o.path()];
    m = {{"progress", t->timeValue()}, {"playing", t->isPlaying()}, {"scale", o.transform().localScale().x}};
    if (const auto* group = o.getComponent<eng::CanvasGroup>()) m["alpha"] = group->alpha();
  }
}

void writeMotion(nlohmann::json& out) {
  out = nlohmann::json::object();
  eng::World& world = eng::World::current();
  addScene(world.activeScene(), out);
  addScene(world.persistentScene(), out);
}

}  // namespace

FARSHOT_REGISTER(MotionState) { eng::StateOut::add("motion", writeMotion); }

}  // namespace farshot
