/*
 * Steps a row of bulbs on the scaled game clock. onStart collects the bulbs, shows a first step
 * and starts two timers; update runs the step timer and, with randomType, the one that redraws the
 * pattern. Steps go through Light, which follows lightType. Each pattern keeps its own place, in
 * flashOff or curLight, so it resumes there when it is drawn again.
 */
#include "kit/widgets/gui_mi_light_list.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "kit/widgets/gui_milight.h"

namespace farshot {
namespace {
float now() { return static_cast<float>(eng::Time::time()); }
}  // namespace

void GUI_MiLightList::onStart() {
  lights.clear();
  for (GUI_Milight* light : sceneObject().getComponentsInChildren<GUI_Milight>(true))
    lights.emplace_back(light);
  // Runs before RandomLight, so the first picture follows the lightType from the scene data.
  Light();
  time = randomTimeNote = now();
  if (randomType) RandomLight();
}

void GUI_MiLightList::update() {
  const float t = now();
  // The timer restarts from the current time, so a long frame gives one step and lateness is not
  // made up: at speed 0.3, a step taken at 0.35 puts the next at 0.65 or later.
  if (t - time >= speed) {
    Light();
    time = t;
  }
  // Checked after the step, so a newly drawn pattern first shows at the next step.
  if (randomType && t - randomTimeNote >= randomTime) {
    RandomLight();
    randomTimeNote = t;
    randomTime = eng::Random::range(2.0f, 8.0f);
  }
}

void GUI_MiLightList::RandomLight() {
  lightType = eng::Random::range(0, 2) == 0 ? LightType::flash : LightType::move;
}

void GUI_MiLightList::Light() {
  if (lightType == LightType::move)
    MoveLight();
  else
    FlashLight();
}

void GUI_MiLightList::FlashLight() {
  for (std::size_t i = 0; i < lights.size(); ++i) {
    GUI_Milight* light = lights[i].get();
    if (!light) continue;
    // With flashOff false the even bulbs light and the odd ones go dark; the flip below reverses
    // that next time. An empty entry still counts, so its neighbours keep their parity.
    const bool even = i % 2 == 0;
    light->SetLightOff(even ? flashOff : !flashOff);
  }
  flashOff = !flashOff;
}

void GUI_MiLightList::MoveLight() {
  const int n = static_cast<int>(lights.size());
  if (n == 0) return;
  // Scene data may leave curLight outside the row; the window then starts at the first bulb.
  if (curLight < 0 || curLight >= n) curLight = 0;
  int end = curLight + openCount;
  // With 7 bulbs and curLight 2, openCount 7 gives 9, wrapped to 2, which counts as empty;
  // openCount 8 wraps to 3 and lights the whole row.
  if (end >= n) end -= n;
  // A window that ends where it starts lights nothing; otherwise bulb i is lit when it is
  // fewer than openCount places after curLight, going round the row.
  const bool empty = openCount <= 0 || end == curLight;
  for (int i = 0; i < n; ++i) {
    GUI_Milight* light = lights[static_cast<std::size_t>(i)].get();
    if (!light) continue;
    // Adding n keeps the left side of % from going negative. With 10 bulbs, curLight 8 and
    // openCount 3, bulbs 8, 9 and 0 give 0, 1 and 2 and light up; bulb 1 gives 3 and stays dark.
    const int after = (i - curLight + n) % n;
    light->SetLightOff(empty || after >= openCount);
  }
  curLight += 1;
  if (curLight >= n) curLight = 0;
}

FARSHOT_REGISTER(GUI_MiLightList) {
  using L = GUI_MiLightList::LightType;
  eng::registerEnum<L>({{"flash", L::flash}, {"move", L::move}});
  eng::registerComponent<GUI_MiLightList>("GUI_MiLightList")
      .field("randomType", &GUI_MiLightList::randomType)
      .field("lightType", &GUI_MiLightList::lightType)
      .field("speed", &GUI_MiLightList::speed)
      .field("time", &GUI_MiLightList::time)
      .field("lights", &GUI_MiLightList::lights)
      .field("randomTime", &GUI_MiLightList::randomTime)
      .field("randomTimeNote", &GUI_MiLightList::randomTimeNote)
      .field("flashOff", &GUI_MiLightList::flashOff)
      .field("curLight", &GUI_MiLightList::curLight)
      .field("openCount", &GUI_MiLightList::openCount);
}

}  // namespace farshot
